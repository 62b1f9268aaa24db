# The layers' direction, checked the way the build enforces it: one include
# compiled with exactly the include folders and definitions of one layer's
# own sources. An upward include must be a missing file; a downward one, to
# show the command line is sound, must compile.
set(LAYER_PROBE_DIR ${CMAKE_CURRENT_BINARY_DIR}/layer-probes)

# dunmere_include_probe(<test> <target> <header> UP|DOWN)
function(dunmere_include_probe test target header direction)
  string(MAKE_C_IDENTIFIER ${test} file)
  set(source ${LAYER_PROBE_DIR}/${file}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  # The compiler's own folders stay out, as in the build's compile lines.
  set(folders "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/include/?$>")
  add_test(NAME ${test}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
            "-I$<JOIN:${folders},;-I>"
            "-D$<JOIN:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>,;-D>"
            ${source}
    COMMAND_EXPAND_LISTS)
  if(direction STREQUAL "UP")
    set_tests_properties(${test} PROPERTIES
      PASS_REGULAR_EXPRESSION "${header}: No such file or directory;'${header}' file not found")
  endif()
endfunction()

# dunmere_layer_probe(<name> <layer> <header> UP|DOWN)
function(dunmere_layer_probe name layer header direction)
  dunmere_include_probe(EngineLayers.${name} dunmere_${layer} ${header} ${direction})
endfunction()

# dunmere_game_layer_probe(<name> <folder> <header> UP|DOWN), the folder as in game/CMakeLists.txt
function(dunmere_game_layer_probe name folder header direction)
  string(REPLACE "/" "_" id ${folder})
  dunmere_include_probe(GameLayers.${name} dunmere_game_${id} ${header} ${direction})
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

# The game's folders run one way too. The UP probes are the includes that ran
# upward before the folders were layered; the DOWN ones show a layer still
# sees the seams and folders below it.
dunmere_game_layer_probe(PlayerCannotIncludeTheLevel player game/level/GameCore.h UP)
dunmere_game_layer_probe(LevelCannotIncludeTheMenus level game/ui/levelmenus/UIGameMenuManager.h UP)
dunmere_game_layer_probe(PlayerCannotIncludeTheStage player game/stage/Portal.h UP)
dunmere_game_layer_probe(LocalizationCannotIncludeTheMainMenu localization
  game/ui/mainmenu/UIMainMenu.h UP)
dunmere_game_layer_probe(UiCommonCannotIncludeTheTitle ui/common game/title/TitleCore.h UP)
dunmere_game_layer_probe(MainMenuCannotIncludeTheHud ui/mainmenu game/ui/hud/UILevelNameCard.h UP)
dunmere_game_layer_probe(PlayerCannotIncludeTheInputManager player game/input/InputManager.h UP)
dunmere_game_layer_probe(InputIncludesThePlayerInputSeam input game/contracts/IPlayerInputReceiver.h
  DOWN)
dunmere_game_layer_probe(DataCannotIncludeThePlayer data game/player/PlayerMoveController.h UP)
dunmere_game_layer_probe(PlayerIncludesTheContracts player game/contracts/IUIGameMenuManager.h DOWN)
dunmere_game_layer_probe(LevelIncludesThePlayer level game/player/PlayerMoveController.h DOWN)
dunmere_game_layer_probe(HudIncludesTheLevelMenus ui/hud game/ui/levelmenus/UIGameMenuManager.h DOWN)
dunmere_game_layer_probe(TitleIncludesLocalization title game/localization/UITextTranslator.h DOWN)
dunmere_game_layer_probe(TutorialIncludesTheStage tutorial game/stage/DestroyableObject.h DOWN)
