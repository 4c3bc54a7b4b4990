# The browser build (emcmake cmake): the same engine, game and app core with the web backend, as
# one page in build-web/web/. Nothing native is looked up: the JSON library is header-only and is
# taken from the system's include folder through a folder of its own.
set(WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${WEB_JSON_INCLUDE})
if(NOT EXISTS ${WEB_JSON_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${WEB_JSON_INCLUDE}/nlohmann SYMBOLIC)
endif()

# Scene-file errors are reported by exceptions: the page catches them as the native build does.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
if(CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
  add_compile_options(-Oz)
  add_link_options(-Oz)
endif()

# The page's folders: content is preloaded at /content in its virtual file system.
file(WRITE ${CMAKE_BINARY_DIR}/generated/trickhouse/build_paths.h
  "#pragma once\n// Folders of the browser build's virtual file system, written by CMake.\n#define TRICKHOUSE_CONTENT_DIR \"/content\"\n")

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR} ${WEB_JSON_INCLUDE} ${CMAKE_BINARY_DIR}/generated)

file(GLOB_RECURSE COMMON_BACKEND_SOURCES CONFIGURE_DEPENDS backends/common/*.cpp)
add_library(backend_common STATIC ${COMMON_BACKEND_SOURCES})
target_link_libraries(backend_common PUBLIC engine)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC engine)

# The assembled game; the explorer's search (app/explore) plays on native processes and stays out.
file(GLOB APP_CORE_SOURCES CONFIGURE_DEPENDS app/*.cpp)
add_library(app_core STATIC ${APP_CORE_SOURCES})
target_link_libraries(app_core PUBLIC game)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS backends/web/*.cpp)
add_executable(trickhouse-web ${WEB_SOURCES})
target_link_libraries(trickhouse-web PRIVATE app_core backend_common)
target_link_options(trickhouse-web PRIVATE
  "LINKER:--whole-archive,$<TARGET_FILE:engine>,$<TARGET_FILE:game>,--no-whole-archive"
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMODULARIZE=0 -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_th_pointer,_th_driver,_th_resize,_th_fetch_done,_th_audio_unlocked,_th_start,_th_point
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -lidbfs.js
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content")
set_target_properties(trickhouse-web PROPERTIES OUTPUT_NAME trickhouse RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web)
add_custom_command(TARGET trickhouse-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/web/index.html)
