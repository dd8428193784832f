# Engine layer, one library per service.
snip_library(snip_device  DIRS platform/device  DEPS SDL2::SDL2)
snip_library(snip_prefs   DIRS platform/prefs   DEPS snip_device nlohmann_json::nlohmann_json)
snip_library(snip_core    DIRS platform/core    DEPS snip_device nlohmann_json::nlohmann_json)
snip_library(snip_audio DIRS platform/audio DEPS snip_core snip_device SDL2_mixer::SDL2_mixer SDL2::SDL2)
snip_library(snip_assets DIRS platform/assets DEPS snip_core snip_audio)
snip_test(test_prefs DIRS tests/platform/prefs DEPS snip_prefs)
snip_test(test_device DIRS tests/platform/device DEPS snip_device)
snip_test(test_audio DIRS tests/platform/audio DEPS snip_audio)
# Scenes load clips through the asset folders; Ogg fixtures are encoded at test time.
target_link_libraries(test_audio PRIVATE snip_assets vorbisenc vorbis ogg)

# Build-time sound synthesiser: writes every clip into the build's assets/sounds.
file(GLOB SNIP_SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
add_executable(snip_synth ${SNIP_SYNTH_SOURCES})
target_link_libraries(snip_synth PRIVATE snip_options)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/assets/sounds.stamp
  COMMAND snip_synth ${CMAKE_BINARY_DIR}/assets/sounds
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/assets/sounds.stamp
  DEPENDS snip_synth
  COMMENT "Synthesising the game sounds")
add_custom_target(snip_sounds ALL DEPENDS ${CMAKE_BINARY_DIR}/assets/sounds.stamp)
snip_test(test_tools DIRS tests/tools DEPS snip_options SDL2::SDL2 SDL2_image::SDL2_image)
target_compile_definitions(test_tools PRIVATE SNIP_SYNTH_EXE="$<TARGET_FILE:snip_synth>")
add_dependencies(test_tools snip_synth)
snip_library(snip_render DIRS platform/render DEPS snip_device SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
snip_test(test_render DIRS tests/platform/render DEPS snip_render)
if(SNIP_BENCHMARKS)
  add_executable(bench_render benchmarks/render/render_bench.cpp)
  target_link_libraries(bench_render PRIVATE snip_render benchmark::benchmark_main)
  target_compile_definitions(bench_render PRIVATE SNIP_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
endif()
snip_library(snip_physics DIRS platform/physics DEPS box2d::box2d snip_device snip_core)
snip_test(test_physics DIRS tests/platform/physics DEPS snip_physics)
snip_test(test_colliders DIRS tests/platform/colliders DEPS snip_physics)
if(SNIP_BENCHMARKS)
  file(GLOB_RECURSE SNIP_BENCH_PHYSICS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/benchmarks/physics/*.cpp)
  add_executable(bench_physics ${SNIP_BENCH_PHYSICS_SOURCES})
  target_link_libraries(bench_physics PRIVATE snip_physics benchmark::benchmark_main)
endif()
snip_test(test_core DIRS tests/platform/core DEPS snip_core)
snip_library(snip_script DIRS platform/script DEPS snip_core snip_audio snip_prefs)

if(SNIP_BENCHMARKS)
  add_executable(bench_core benchmarks/core/frame_bench.cpp)
  target_link_libraries(bench_core PRIVATE snip_core benchmark::benchmark_main)
endif()

# The game's components, and the game itself.
snip_library(snip_ads DIRS platform/ads DEPS snip_core snip_ui snip_render)
snip_library(snip_game DIRS shell stages ads promo sandbox
  DEPS snip_core snip_audio snip_prefs snip_device snip_physics snip_ui snip_tween snip_anim snip_ads snip_http)
# Fuzz entries (tests/fuzz): the scene loader, the prefs format, project.json
# and the play-script parser. With clang and -DSNIP_FUZZ=ON (`make fuzz`)
# every library is instrumented and each entry is a libFuzzer binary; in
# every other build a replay over the seeds and deterministic mutations of
# them runs each entry as a test.
set(SNIP_FUZZ_SEEDS_scene_loader_fuzz ${CMAKE_SOURCE_DIR}/scenes ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/scene_loader)
set(SNIP_FUZZ_SEEDS_prefs_format_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/prefs_format)
set(SNIP_FUZZ_SEEDS_project_settings_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/project_settings)
set(SNIP_FUZZ_SEEDS_script_parser_fuzz ${CMAKE_SOURCE_DIR}/tests/play ${CMAKE_SOURCE_DIR}/tests/script_errors)
set(SNIP_FUZZ_LIBS_scene_loader_fuzz snip_game)
set(SNIP_FUZZ_LIBS_prefs_format_fuzz snip_prefs)
set(SNIP_FUZZ_LIBS_project_settings_fuzz snip_core)
set(SNIP_FUZZ_LIBS_script_parser_fuzz snip_script)
foreach(fuzz scene_loader_fuzz prefs_format_fuzz project_settings_fuzz script_parser_fuzz)
  if(SNIP_FUZZ)
    add_executable(${fuzz} tests/fuzz/${fuzz}.cpp)
    target_link_options(${fuzz} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${fuzz} PRIVATE ${SNIP_FUZZ_LIBS_${fuzz}})
  else()
    add_executable(${fuzz}_replay tests/fuzz/${fuzz}.cpp tests/fuzz/replay_main.cpp)
    target_link_libraries(${fuzz}_replay PRIVATE ${SNIP_FUZZ_LIBS_${fuzz}})
    add_test(NAME ${fuzz}_replay COMMAND ${fuzz}_replay ${SNIP_FUZZ_SEEDS_${fuzz}})
  endif()
endforeach()
snip_test(test_shell DIRS tests/shell tests/support/game DEPS snip_game snip_assets)
add_dependencies(test_shell snip_sounds)
target_compile_definitions(test_shell PRIVATE SNIP_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SNIP_BUILD_DIR="${CMAKE_BINARY_DIR}")

# End-to-end play: tests/play/NAME.play, or NAME.1.play, NAME.2.play... for
# runs that follow each other with one preferences folder.
file(GLOB SNIP_PLAY_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/play/*.play)
set(SNIP_PLAY_GROUPS)
foreach(script ${SNIP_PLAY_SCRIPTS})
  get_filename_component(name ${script} NAME)
  string(REGEX REPLACE "\\..*$" "" group ${name})
  list(APPEND SNIP_PLAY_GROUPS ${group})
  list(APPEND SNIP_PLAY_${group} ${script})
endforeach()
list(REMOVE_DUPLICATES SNIP_PLAY_GROUPS)
foreach(group ${SNIP_PLAY_GROUPS})
  list(SORT SNIP_PLAY_${group})
  add_test(NAME play_${group}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/play/run_play.sh $<TARGET_FILE:snipstitch> ${CMAKE_BINARY_DIR}/play/${group}
            ${SNIP_PLAY_${group}})
  set_tests_properties(play_${group} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()
snip_library(snip_tween DIRS platform/tween DEPS snip_core)
snip_library(snip_anim DIRS platform/anim DEPS snip_core snip_render)
snip_test(test_tween DIRS tests/platform/tween tests/support/motion DEPS snip_tween)
snip_test(test_anim DIRS tests/platform/anim tests/support/motion DEPS snip_anim snip_tween)
snip_library(snip_ui DIRS platform/ui DEPS snip_core snip_render)
snip_library(snip_http DIRS platform/http DEPS snip_core snip_device snip_render CURL::libcurl SDL2_image::SDL2_image)
snip_test(test_ui DIRS tests/platform/ui DEPS snip_ui)
# HTTP tests run a real server (cpp-httplib) on 127.0.0.1. Debian builds it as a
# library with TLS and compression on: its pkg-config flags must match.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
snip_test(test_http DIRS tests/platform/http tests/support/http DEPS snip_http SDL2_image::SDL2_image PkgConfig::HTTPLIB)
snip_test(test_promo DIRS tests/promo tests/support/game tests/support/http DEPS snip_game snip_assets snip_http PkgConfig::HTTPLIB)
target_sources(test_promo PRIVATE ${CMAKE_SOURCE_DIR}/tests/shell/fake_browser.cpp)
if(SNIP_BENCHMARKS)
  add_executable(bench_http benchmarks/http/http_bench.cpp tests/support/http/test_server.cpp)
  target_link_libraries(bench_http PRIVATE snip_http SDL2_image::SDL2_image PkgConfig::HTTPLIB benchmark::benchmark_main)
endif()
add_executable(promo_test_server tests/promo_server/main.cpp tests/support/http/test_server.cpp)
target_link_libraries(promo_test_server PRIVATE snip_options SDL2::SDL2 SDL2_image::SDL2_image PkgConfig::HTTPLIB)
add_dependencies(test_promo snip_sounds)
target_compile_definitions(test_promo PRIVATE SNIP_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SNIP_BUILD_DIR="${CMAKE_BINARY_DIR}")
snip_test(test_stages DIRS tests/stages tests/support/game DEPS snip_game snip_assets)
add_dependencies(test_stages snip_sounds)
target_compile_definitions(test_stages PRIVATE SNIP_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SNIP_BUILD_DIR="${CMAKE_BINARY_DIR}")
if(SNIP_BENCHMARKS)
  add_executable(bench_stages benchmarks/stages/stitching_bench.cpp tests/support/game/game_world.cpp)
  target_link_libraries(bench_stages PRIVATE snip_game snip_assets benchmark::benchmark_main)
  target_compile_definitions(bench_stages PRIVATE SNIP_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SNIP_BUILD_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(bench_stages snip_sounds)
endif()

# The game executable; it finds its project data, sprites and synthesised sounds here.
file(GLOB SNIP_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_executable(snipstitch ${SNIP_APP_SOURCES})
target_link_libraries(snipstitch PRIVATE snip_game snip_script snip_render snip_ads snip_assets)
target_compile_definitions(snipstitch PRIVATE
  SNIP_PROJECT_FILE="${CMAKE_SOURCE_DIR}/project.json"
  SNIP_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
  SNIP_BUILD_ASSETS_DIR="${CMAKE_BINARY_DIR}/assets")
add_dependencies(snipstitch snip_sounds)
if(SNIP_BENCHMARKS)
  add_executable(bench_frames benchmarks/frames/frames_bench.cpp)
  target_link_libraries(bench_frames PRIVATE snip_options SDL2::SDL2)
  target_compile_definitions(bench_frames PRIVATE SNIP_GAME_EXE="$<TARGET_FILE:snipstitch>"
    SNIP_PLAY_DIR="${CMAKE_SOURCE_DIR}/tests/play")
  add_dependencies(bench_frames snipstitch)
endif()
add_executable(test_app tests/app/command_line_test.cpp tests/app/frame_stats_test.cpp tests/app/frame_pacer_test.cpp
  app/command_line.cpp app/frame_stats.cpp app/frame_pacer.cpp promo/promo_server.cpp platform/device/url_check.cpp)
target_link_libraries(test_app PRIVATE snip_options GTest::gtest_main)
add_test(NAME test_app COMMAND test_app)
add_test(NAME check_scenes COMMAND snipstitch --check-scenes)
# The promotion tiles of the menu and the cp panels end to end, against the test server and then without it.
add_test(NAME play_promo_tiles
  COMMAND ${CMAKE_SOURCE_DIR}/tests/promo_play/run_promo_play.sh $<TARGET_FILE:snipstitch> $<TARGET_FILE:promo_test_server>
          ${CMAKE_BINARY_DIR}/play/promo_tiles ${CMAKE_SOURCE_DIR}/tests/promo_play)
set_tests_properties(play_promo_tiles PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
  PASS_REGULAR_EXPRESSION "passed")

snip_test(test_script DIRS tests/platform/script tests/support/game DEPS snip_script snip_game snip_assets)
add_dependencies(test_script snip_sounds)
target_compile_definitions(test_script PRIVATE SNIP_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SNIP_BUILD_DIR="${CMAKE_BINARY_DIR}")
# A failing script stops with status 1 and "SCRIPT:LINE: expected ..., found ...".
foreach(case missing_target wrong_field unknown_command wrong_scene active_state open_quote)
  add_test(NAME script_error_${case}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/play/run_play.sh $<TARGET_FILE:snipstitch> ${CMAKE_BINARY_DIR}/play/error_${case}
            ${CMAKE_SOURCE_DIR}/tests/script_errors/${case}.play)
  set_tests_properties(script_error_${case} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()
set_tests_properties(script_error_missing_target PROPERTIES PASS_REGULAR_EXPRESSION
  "missing_target.play:3: target \"Nowhere\" not found\nFAILED")
set_tests_properties(script_error_wrong_field PROPERTIES PASS_REGULAR_EXPRESSION
  "wrong_field.play:4: expected Image.fillAmount 0.75, found 0.0\nFAILED")
set_tests_properties(script_error_unknown_command PROPERTIES PASS_REGULAR_EXPRESSION
  "unknown_command.play:2: unknown command \"jump\"")
set_tests_properties(script_error_wrong_scene PROPERTIES PASS_REGULAR_EXPRESSION
  "wrong_scene.play:3: expected scene MainMenu, found Sandbox\nFAILED")
set_tests_properties(script_error_active_state PROPERTIES PASS_REGULAR_EXPRESSION
  "active_state.play:3: expected Label inactive, found it active\nFAILED")
set_tests_properties(script_error_open_quote PROPERTIES PASS_REGULAR_EXPRESSION
  "open_quote.play:4: a quote is not closed\nFAILED")
# Without a display and without --headless the game says how to run it.
add_test(NAME no_display_message COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
  $<TARGET_FILE:snipstitch> --prefs ${CMAKE_BINARY_DIR}/play/no_display_prefs)
set_tests_properties(no_display_message PROPERTIES WILL_FAIL FALSE
  PASS_REGULAR_EXPRESSION "no display is available.*Run with --headless")
# --check-scenes names every problem of a broken build and exits non-zero.
add_test(NAME check_scenes_reports_problems
  COMMAND sh -c "! $<TARGET_FILE:snipstitch> --check-scenes --project ${CMAKE_SOURCE_DIR}/tests/check_scenes/project.json 2>&1")
set_tests_properties(check_scenes_reports_problems PROPERTIES PASS_REGULAR_EXPRESSION
  "Broken.json:/objects/0/children/0/components/0/sprite: sprite \"sprites/no_such_picture\": no such asset.*Broken.json:/objects/0/children/1/components/0/onClick/0.*Broken.json:/objects/0/children/2/components/1/GrabArea: expected an enumeration number from 0 to 1, found 7.*Broken/Stage.json:/objects/0/children/0/components/0/sprite: sprite \"sprites/no_such_dress\".*4 problem")
# A bare --headless run says that it runs until stopped, and Ctrl+C (SIGINT) then ends it with status 0.
add_test(NAME headless_runs_until_stopped COMMAND sh -c [=[
  mkdir -p "$1" && out="$1/run.log"
  timeout --preserve-status -s INT -k 60 3 "$0" --headless --prefs "$1/prefs" >"$out" 2>&1
  echo "status $?"; cat "$out"]=]
  $<TARGET_FILE:snipstitch> ${CMAKE_BINARY_DIR}/play/headless_until_stopped)
set_tests_properties(headless_runs_until_stopped PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
  PASS_REGULAR_EXPRESSION "status 0\n.*the game runs until stopped \\(Ctrl\\+C\\)")
# Ctrl+C ends a script run at its next frame, with status 130: the script did not run through.
add_test(NAME script_interrupted COMMAND sh -c [=[
  mkdir -p "$1" && echo "wait 10000000" > "$1/long.play"
  timeout --preserve-status -s INT -k 60 3 "$0" --headless --script "$1/long.play" --prefs "$1/prefs" >"$1/run.log" 2>&1
  echo "status $?"; cat "$1/run.log"]=]
  $<TARGET_FILE:snipstitch> ${CMAKE_BINARY_DIR}/play/script_interrupted)
set_tests_properties(script_interrupted PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
  PASS_REGULAR_EXPRESSION "status 130\n.*long.play: interrupted \\(Ctrl\\+C\\). the script did not finish")
# The sandbox scene: played through the real pointer input, and the game
# binary's own screenshots of it at every common screen shape.
snip_test(test_sandbox DIRS tests/sandbox tests/support/game DEPS snip_game snip_assets SDL2_image::SDL2_image)
add_dependencies(test_sandbox snip_sounds snipstitch)
target_compile_definitions(test_sandbox PRIVATE SNIP_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SNIP_BUILD_DIR="${CMAKE_BINARY_DIR}"
  SNIP_GAME_EXE="$<TARGET_FILE:snipstitch>")
# The ad networks, the façade and the placements on the SDK stand-ins; also
# built alone under ThreadSanitizer (make test-tsan).
snip_test(test_ads DIRS tests/ads tests/support/game DEPS snip_game snip_assets snip_render SDL2_image::SDL2_image)
add_dependencies(test_ads snip_sounds)
target_compile_definitions(test_ads PRIVATE SNIP_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SNIP_BUILD_DIR="${CMAKE_BINARY_DIR}")
# SIGTERM ends a bare headless run as Ctrl+C does, with status 0.
add_test(NAME headless_sigterm COMMAND sh -c [=[
  mkdir -p "$1"
  timeout --preserve-status -s TERM -k 60 3 "$0" --headless --prefs "$1/prefs" >"$1/run.log" 2>&1
  echo "status $?"]=]
  $<TARGET_FILE:snipstitch> ${CMAKE_BINARY_DIR}/play/headless_sigterm)
set_tests_properties(headless_sigterm PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
  PASS_REGULAR_EXPRESSION "^status 0\n$")
# Paths that are not files (a folder, a FIFO, a device) given to the options
# that read or write files: each says what it is, nothing blocks, and a
# script or project that cannot be read fails the run.
add_test(NAME options_wrong_kind_paths COMMAND sh -c [=[
  d="$1"; rm -rf "$d"; mkdir -p "$d/folder" && mkfifo "$d/fifo"
  run() { out=$(timeout -k 5 20 "$0" --headless --prefs "$d/prefs" "$@" 2>&1); s=$?
          echo "$out" | grep -m 1 "cannot"; echo "status $s"; }
  for p in "$d/folder" "$d/fifo" /dev/zero; do run --script "$p"; done
  run --project "$d/folder"; run --project "$d/fifo"
  run --log "$d/fifo" --quit-after 0.05
  run --screenshot-at 0 "$d/fifo"]=]
  $<TARGET_FILE:snipstitch> ${CMAKE_BINARY_DIR}/play/options_wrong_kind)
set_tests_properties(options_wrong_kind_paths PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
  PASS_REGULAR_EXPRESSION [=[folder: cannot read the script: it is a folder, not a file
status 1
.*fifo: cannot read the script: it is a FIFO \(named pipe\), not a file
status 1
/dev/zero: cannot read the script: it is a device, not a file
status 1
snipstitch: .*folder: cannot read the project settings: it is a folder, not a file
status 1
snipstitch: .*fifo: cannot read the project settings: it is a FIFO \(named pipe\), not a file
status 1
Log: cannot open .*fifo: it is a FIFO \(named pipe\), not a file; logging to standard error only
status 0
Screenshot failed: screenshot ".*fifo": cannot write the file: it is a FIFO \(named pipe\), not a file
status 0
]=])
# Scenes of a few KB that would grow to gigabytes, or stall a frame, are
# refused by --check-scenes within its limits; run under an address-space
# limit so that a regression fails here instead of eating the machine
# (not under ASan, which reserves terabytes of address space).
if(NOT SNIP_SANITIZE)
  add_test(NAME check_scenes_hostile COMMAND sh -c
    "! prlimit --as=2000000000 $<TARGET_FILE:snipstitch> --check-scenes --project ${CMAKE_SOURCE_DIR}/tests/hostile/project.json 2>&1")
  set_tests_properties(check_scenes_hostile PROPERTIES TIMEOUT 60 PASS_REGULAR_EXPRESSION
    "Particles.json:/objects/0/children/0/repeat/components/0: the scene's particle systems hold 110000 particles up to here; a scene may hold at most 100000.*FieldCopies.json:/objects/0/children/0/repeat: templates and vars expand to more than 67108864 bytes.*LongLabel.json:/objects/0/children/0/components/0: the text is 10000 bytes; a label may hold at most 4096.*HugeNumbers.json:/objects/0/children/0/rect/size: expected \\[width, height\\], each from -100000 to 100000.*HugeNumbers.json:/objects/0/children/1/scale: expected a number or \\[x, y\\], each from -1000 to 1000.*HugeNumbers.json:/objects/0/children/2/position: expected \\[x, y\\] or \\[x, y, z\\].*4 scenes checked")
endif()
