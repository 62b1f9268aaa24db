# The layers' direction, checked the way the build enforces it: one include
# compiled with exactly the include folders and definitions of one layer's
# own sources. An upward include must be a missing file; a downward one, to
# show the command line is sound, must compile.
set(LAYER_PROBE_DIR ${CMAKE_CURRENT_BINARY_DIR}/layer-probes)

# dunmere_layer_probe(<name> <layer> <header> UP|DOWN)
function(dunmere_layer_probe name layer header direction)
  set(source ${LAYER_PROBE_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  set(target dunmere_${layer})
  # The compiler's own folders stay out, as in the build's compile lines.
  set(folders "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/include/?$>")
  add_test(NAME EngineLayers.${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
            "-I$<JOIN:${folders},;-I>"
            "-D$<JOIN:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>,;-D>"
            ${source}
    COMMAND_EXPAND_LISTS)
  if(direction STREQUAL "UP")
    set_tests_properties(EngineLayers.${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${header}: No such file or directory;'${header}' file not found")
  endif()
endfunction()

dunmere_layer_probe(CoreCannotIncludeData core engine/data/ContentCache.h UP)
dunmere_layer_probe(DataCannotIncludeAnim data engine/anim/AnimationCurve.h UP)
dunmere_layer_probe(RenderCannotIncludeUi render engine/ui/Canvas.h UP)
dunmere_layer_probe(RenderCannotIncludePlatform render engine/platform/GameWindow.h UP)
dunmere_layer_probe(InputCannotIncludeUi input engine/ui/EventSystem.h UP)
dunmere_layer_probe(PhysicsCannotIncludeRender physics engine/render/RenderModule.h UP)
dunmere_layer_probe(UiCannotIncludeAnim ui engine/anim/Animator.h UP)
dunmere_layer_probe(RenderIncludesData render engine/data/ContentCache.h DOWN)
dunmere_layer_probe(UiIncludesRenderAndInput ui engine/ui/EventSystem.h DOWN)
dunmere_layer_probe(PlatformIncludesAudio platform engine/audio/AudioModule.h DOWN)
# The web view module sees only the door it is handed through, never the engine's state.
if(TARGET dunmere_webkit)
  dunmere_layer_probe(WebKitModuleCannotIncludeTheLog webkit engine/core/Log.h UP)
  dunmere_layer_probe(WebKitModuleCannotIncludeTheScreen webkit engine/services/Device.h UP)
  dunmere_layer_probe(WebKitModuleIncludesItsDoor webkit engine/platform/WebKitModule.h DOWN)
endif()
