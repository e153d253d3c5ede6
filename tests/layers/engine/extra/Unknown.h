// a folder the module order does not name
