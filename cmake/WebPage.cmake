# The web page of the game: build/web/index.html with index.js, index.wasm and index.data (the content
# folder, preloaded into the browser's memory file system at /content).

set(PINROPE_WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where make web puts the page")
set(PINROPE_SHELL ${CMAKE_SOURCE_DIR}/app/web/shell.html)
set(PINROPE_PRE_JS ${CMAKE_SOURCE_DIR}/app/web/pre.js)

set_target_properties(pinrope PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PINROPE_WEB_PAGE_DIR}
  LINK_DEPENDS "${PINROPE_SHELL};${PINROPE_PRE_JS};${CMAKE_SOURCE_DIR}/cmake/web-link-audio.rsp")
target_link_options(pinrope PRIVATE
  --shell-file ${PINROPE_SHELL}
  --pre-js ${PINROPE_PRE_JS}
  --preload-file ${PINROPE_BUILD_CONTENT}@/content
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  # SDL's audio (built from source, not emscripten's port) calls JavaScript helpers that only
  # emscripten's own SDL port pulls in by itself; their names start with '$', which CMake's link
  # script would double, so they come from a response file.
  @${CMAKE_SOURCE_DIR}/cmake/web-link-audio.rsp
  -sMINIFY_HTML=0)
