# The browser build, included by the top CMakeLists.txt when emscripten compiles
# (the `web` preset, through scripts/web). The C libraries come from the prefix that
# scripts/web-libraries built (CMAKE_PREFIX_PATH, PKG_CONFIG_LIBDIR).

# The page's file system holds the shipped content at /assets (packed into tumblewick.data).
set(TW_ASSET_DIR "/assets")
# The page has no local content folder: its songs and tables come from its content address.
set(TW_CONTENT_DIR "")
set(TW_SYSTEM_LIBRARIES "")
# The desktop's transfer (libcurl), notifier (libnotify), program starts, network interfaces and data folder kept
# on the disk as it is written: src/platform/web has the page's.
set(TW_WEB_REPLACED_SOURCES
    ".*/src/platform/(services/HttpClient|services/DesktopNotifier|DeviceLinks|DeviceNetwork|DiskStorageSync)\\.cpp$")

# C++20's <coroutine> for a library that has it only as <experimental/coroutine>.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
# Routines hand over to each other by symmetric transfer, which needs WebAssembly tail calls.
add_compile_options(-Wno-deprecated-experimental-coroutine -mtail-call)
add_link_options(-mtail-call)

# The game reports errors by exception, so the page catches them as the desktop does.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page: tumblewick.js and tumblewick.wasm, the content in tumblewick.data, and our
# own index.html beside them (emcc's HTML shell is not used); its content folder in content/.
# SDL's browser audio calls back into the game through dynCall, which web/link-settings.rsp
# asks for (a response file: CMake cannot pass its '$' to emcc unchanged).
set(TW_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)

# The page packs only the song that its first play needs (the first row of the music
# table); the other built-in songs are served beside the downloadable ones and fetched
# when chosen, through the game's download path, so the package does not grow with the
# song list. Their beat maps stay packed (small, and read as shipped).
file(STRINGS ${CMAKE_SOURCE_DIR}/assets/Configs/music.csv TW_MUSIC_ROWS LIMIT_COUNT 2)
list(GET TW_MUSIC_ROWS 1 TW_FIRST_SONG_ROW)
string(REPLACE "," ";" TW_FIRST_SONG_ROW "${TW_FIRST_SONG_ROW}")
list(GET TW_FIRST_SONG_ROW 7 TW_FIRST_SONG)
file(GLOB TW_BUILT_IN_SONGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Sounds/Music/*.ogg)
set(TW_FETCHED_SONGS ${TW_BUILT_IN_SONGS})
list(FILTER TW_FETCHED_SONGS EXCLUDE REGEX "/${TW_FIRST_SONG}\\.ogg$")
set(TW_WEB_SONG_EXCLUDES "")
set(TW_FETCHED_SONG_NAMES "")
foreach(song ${TW_FETCHED_SONGS})
  list(APPEND TW_WEB_SONG_EXCLUDES "SHELL:--exclude-file ${song}")
  get_filename_component(name ${song} NAME_WE)
  list(APPEND TW_FETCHED_SONG_NAMES "\"${name}\"")
endforeach()
# Their names, for the page: the bot's runs (?autoplay=1) have every built-in song at hand
# before they start, as on the desktop (web/pre.js).
list(JOIN TW_FETCHED_SONG_NAMES ", " TW_FETCHED_SONG_LIST)
file(WRITE ${CMAKE_BINARY_DIR}/built-in-songs.json "[${TW_FETCHED_SONG_LIST}]\n")

# The page's content folder (tumblewick-content-server --root): the shipped content
# server's folder with the fetched built-in songs in its music folder.
function(tw_add_web_content)
  set(content ${CMAKE_BINARY_DIR}/content)
  file(GLOB_RECURSE served CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/content/*)
  set(copies COMMAND ${CMAKE_COMMAND} -E rm -rf ${content}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/tools/content ${content})
  foreach(song ${TW_FETCHED_SONGS})
    string(REGEX REPLACE "\\.ogg$" ".beats.json" map ${song})
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${song} ${map} ${content}/storage/music/)
  endforeach()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/content.stamp ${copies}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/content.stamp
    DEPENDS ${served} ${TW_FETCHED_SONGS} VERBATIM)
  add_custom_target(tumblewick-web-content ALL DEPENDS ${CMAKE_BINARY_DIR}/content.stamp)
endfunction()

function(tw_add_web_page)
  tw_add_web_content()
  add_executable(tumblewick src/app/WebMain.cpp)
  target_compile_options(tumblewick PRIVATE ${TW_WARNINGS})
  target_link_libraries(tumblewick PRIVATE twapp)
  set_target_properties(tumblewick PROPERTIES SUFFIX ".js")
  target_link_options(tumblewick PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFETCH=1
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
    @${CMAKE_SOURCE_DIR}/web/link-settings.rsp
    -sFORCE_FILESYSTEM=1 -lidbfs.js "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    ${TW_WEB_SONG_EXCLUDES} "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    # The interface's typeface, which the desktop takes from the system's fonts.
    "SHELL:--preload-file ${TW_WEB_FONT_DIR}/DejaVuSans.ttf@/assets/Fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${TW_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/assets/Fonts/DejaVuSans-Bold.ttf")
  set_property(TARGET tumblewick APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
endfunction()
