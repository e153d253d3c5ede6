# The module order. Each module lists the modules its files may include besides
# its own; the layer check (CheckLayers.cmake) holds every include to it, and
# the link lines in engine/ and game/ follow the same order.
#
#   engine: core < input, store, physics, nav, audio, render < platform < ui < app
#   game:   content, sound < the subsystems < scene < autoplay
# The engine never includes the game; the subsystems (director, car, controls,
# enemy, economy, ads, presentation) may include one another's headers.
set(VANTOR_ENGINE_MODULES core input store physics nav audio render platform ui app)
set(VANTOR_LAYER_engine_core "")
set(VANTOR_LAYER_engine_input engine/core)
set(VANTOR_LAYER_engine_store engine/core)
set(VANTOR_LAYER_engine_physics engine/core)
set(VANTOR_LAYER_engine_nav engine/core)
set(VANTOR_LAYER_engine_audio engine/core)
set(VANTOR_LAYER_engine_render engine/core)
set(VANTOR_LAYER_engine_platform engine/core engine/input)
set(VANTOR_LAYER_engine_ui engine/core engine/input engine/render)
set(VANTOR_LAYER_engine_app engine/core engine/input engine/store engine/render engine/platform engine/ui)

set(VANTOR_GAME_SUBSYSTEMS director car controls enemy economy ads presentation)
set(VANTOR_GAME_MODULES content sound ${VANTOR_GAME_SUBSYSTEMS} scene autoplay)
set(VANTOR_LAYER_game_content engine)
set(VANTOR_LAYER_game_sound engine)
set(subsystems)
foreach(module ${VANTOR_GAME_SUBSYSTEMS})
  list(APPEND subsystems game/${module})
endforeach()
foreach(module ${VANTOR_GAME_SUBSYSTEMS})
  set(VANTOR_LAYER_game_${module} engine game/content game/sound ${subsystems})
endforeach()
set(VANTOR_LAYER_game_scene engine game)
set(VANTOR_LAYER_game_autoplay engine game)
