# The web program in its two forms:
#  - site/: a static site for any web server: the page, the program (.js, .wasm), its styles,
#    a web app manifest with icons, and a service worker that keeps it all for offline use;
#  - ormiquanta.html: the whole program in one file, the WebAssembly and the styles inside,
#    which runs when opened from disk (no server, so no service worker and no manifest).

set(site ${CMAKE_BINARY_DIR}/site)
set(page ${PROJECT_SOURCE_DIR}/ui/web/page)
set(icons ${PROJECT_SOURCE_DIR}/resources/icons)
set(ORMIQUANTA_PAGE_DESCRIPTION "${PROJECT_DESCRIPTION}: name the ink, not the word")

# Shared by both forms: the browser only, size-optimised, with no file system and a small heap
# allocator.
set(web_link_options -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc
    -sINCOMING_MODULE_JS_API=[] -Os)

# The site.
set_target_properties(ormiquanta PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
target_link_options(ormiquanta PRIVATE ${web_link_options})

# The program's WebAssembly is fetched at once, beside its script, not only once the script runs.
set(ORMIQUANTA_PAGE_HEAD [[<link rel="stylesheet" href="ormiquanta.css">
<link rel="preload" href="ormiquanta.wasm" as="fetch" type="application/wasm" crossorigin>
<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icons/ormiquanta.svg" type="image/svg+xml">
<link rel="apple-touch-icon" href="icons/ormiquanta-touch-180.png">
<meta name="apple-mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-title" content="Ormiquanta">]])
set(ORMIQUANTA_PAGE_SCRIPT [[<script src="ormiquanta.js"></script>]])
configure_file(${page}/index.html.in ${site}/index.html @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/web/manifest.webmanifest.in
    ${site}/manifest.webmanifest @ONLY)
configure_file(${page}/ormiquanta.css ${site}/ormiquanta.css COPYONLY)
# The drawing for every size the browser wants, and pictures for those that take no drawing:
# an installed app's icon at 192 and 512 px, one whole to every corner for systems that crop it
# to their own shape (Android's maskable icons), and iOS's home-screen icon at 180 px (iOS before
# 16.4 reads no manifest, hence the apple-mobile-web-app tags too). The site stays small.
set(site_icons ormiquanta-192.png ormiquanta-512.png ormiquanta-maskable-512.png
    ormiquanta-touch-180.png ormiquanta.svg)
foreach(icon ${site_icons})
    configure_file(${icons}/${icon} ${site}/icons/${icon} COPYONLY)
endforeach()

# The service worker names its cache by the digest of the files it keeps, so that a browser
# that has the site fetches a new build whole.
set(site_files index.html ormiquanta.css ormiquanta.js ormiquanta.wasm manifest.webmanifest)
foreach(icon ${site_icons})
    list(APPEND site_files icons/${icon})
endforeach()
add_custom_command(OUTPUT ${site}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} "-DFILES=${site_files}"
        -DTEMPLATE=${PROJECT_SOURCE_DIR}/packaging/web/sw.js.in
        -DPROJECT_VERSION=${PROJECT_VERSION}
        -P ${PROJECT_SOURCE_DIR}/packaging/web/ServiceWorker.cmake
    DEPENDS ormiquanta ${site}/index.html ${site}/ormiquanta.css ${site}/manifest.webmanifest
        ${PROJECT_SOURCE_DIR}/packaging/web/sw.js.in
        ${PROJECT_SOURCE_DIR}/packaging/web/ServiceWorker.cmake
    COMMENT "Writing the site's service worker"
    VERBATIM)
add_custom_target(web_site ALL DEPENDS ${site}/sw.js)

# The single file: the same page with the styles inside it and emscripten's script in place of
# the link to it.
file(READ ${page}/ormiquanta.css ORMIQUANTA_PAGE_STYLES)
file(READ ${icons}/ormiquanta.svg icon_svg)
string(REPLACE "\n" "" icon_svg "${icon_svg}")
string(REPLACE "#" "%23" icon_svg "${icon_svg}")
string(REPLACE "\"" "'" icon_svg "${icon_svg}")
set(ORMIQUANTA_PAGE_HEAD "<style>\n${ORMIQUANTA_PAGE_STYLES}</style>
<link rel=\"icon\" href=\"data:image/svg+xml,${icon_svg}\" type=\"image/svg+xml\">")
set(ORMIQUANTA_PAGE_SCRIPT "{{{ SCRIPT }}}")
configure_file(${page}/index.html.in ${CMAKE_BINARY_DIR}/single-file-shell.html @ONLY)

add_executable(ormiquanta_single_file WebMain.cpp)
target_link_libraries(ormiquanta_single_file PRIVATE ormiquanta_web)
# emscripten would minify the page with a tool Debian does not package.
target_link_options(ormiquanta_single_file PRIVATE ${web_link_options} -sSINGLE_FILE=1 -sMINIFY_HTML=0
    "SHELL:--shell-file ${CMAKE_BINARY_DIR}/single-file-shell.html")
set_target_properties(ormiquanta_single_file PROPERTIES
    OUTPUT_NAME ormiquanta
    SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS ${CMAKE_BINARY_DIR}/single-file-shell.html)
