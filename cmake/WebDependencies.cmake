# The libraries of the web build, under the names the native build gives them, so that the targets below
# are declared once for both builds. The C libraries were built for WebAssembly by scripts/setup-web
# into PINROPE_WEB_DEPS; the header-only ones are copied from the system's include folder, which itself
# must stay off an emscripten include path (its C headers are glibc's).

if(NOT PINROPE_WEB_DEPS OR NOT EXISTS ${PINROPE_WEB_DEPS}/.complete)
  message(FATAL_ERROR "PINROPE_WEB_DEPS must name the folder scripts/setup-web printed")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${PINROPE_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${PINROPE_WEB_DEPS})

find_package(SDL2 REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# SDL2_image reads and writes PNG with its bundled stb/miniz code here, yet its package file still asks
# for libpng whenever PNG is on; an empty target answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)

function(pinrope_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

pinrope_web_library(PkgConfig::SDL2 SDL2::SDL2-static)
pinrope_web_library(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf-static freetype)
pinrope_web_library(PkgConfig::SDL2_IMAGE SDL2_image::SDL2_image-static)
pinrope_web_library(PkgConfig::SDL2_MIXER SDL2_mixer::SDL2_mixer-static)
pinrope_web_library(PkgConfig::SQLITE3 ${PINROPE_WEB_DEPS}/lib/libsqlite3.a)
target_include_directories(PkgConfig::SQLITE3 INTERFACE ${PINROPE_WEB_DEPS}/include)

set(PINROPE_WEB_HEADERS ${CMAKE_BINARY_DIR}/header-only)
foreach(folder nlohmann spdlog fmt CLI)
  file(COPY /usr/include/${folder} DESTINATION ${PINROPE_WEB_HEADERS})
endforeach()
pinrope_web_library(nlohmann_json::nlohmann_json)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${PINROPE_WEB_HEADERS})
# spdlog compiled into each user, with fmt header-only too: no prebuilt library to link.
pinrope_web_library(spdlog::spdlog nlohmann_json::nlohmann_json)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
pinrope_web_library(CLI11::CLI11 nlohmann_json::nlohmann_json)
pinrope_web_library(Threads::Threads)
