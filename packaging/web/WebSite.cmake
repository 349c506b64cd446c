# The web program in its two forms:
#  - site/: a static site for any web server: the page, the program (.js, .wasm), its styles,
#    a web app manifest with icons, and a service worker that keeps it all for offline use;
#  - ormiquanta.html: the whole program in one file, the WebAssembly and the styles inside,
#    which runs when opened from disk (no server, so no service worker and no manifest).

set(site ${CMAKE_BINARY_DIR}/site)
set(page ${PROJECT_SOURCE_DIR}/ui/web/page)
set(icons ${PROJECT_SOURCE_DIR}/resources/icons)
set(ORMIQUANTA_PAGE_DESCRIPTION "${PROJECT_DESCRIPTION}: name the ink, not the word")
include(${CMAKE_CURRENT_LIST_DIR}/WebPolicy.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ShippedText.cmake)

# Shared by both forms: the browser only, linked for size, with no file system and a small heap
# allocator. No code is made at run time (embind then binds without `new Function`), so the
# page runs under a policy that allows only its own scripts. The start-up check comes first in
# the script: it tells the user, in the page, why the program cannot run; the runtime then needs
# no fallbacks for the engines it turns away (the oldest with WebAssembly exceptions), nor errno
# or longjmp, which the program does not use. -Oz: the smallest WebAssembly binaryen makes of
# what the compiler gave it, but with the smallest functions (an accessor, a forwarding call)
# inlined into their callers, as the browser compiles each function the first time it runs: at
# start-up, on the page's own thread. The code itself is compiled for speed (-O2, the web
# preset): the first error box for a pasted megabyte runs the text code over every character of
# it, and WebKit runs code at first unoptimised, where each call the compiler left (far more at
# -Oz) costs about as much as the work; at -Oz that box took several times as long there, for
# 3 KB less gzipped (bench/README.md).
# The single file's start-up hands the runtime its WebAssembly compiled (instantiateWasm).
set(web_link_options -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc -sDYNAMIC_EXECUTION=0
    -sINCOMING_MODULE_JS_API=[onAbort,instantiateWasm]
    -sBINARYEN_EXTRA_PASSES=--always-inline-max-function-size=6,--inlining-optimizing -sTEXTDECODER=2 -sSUPPORT_LONGJMP=0 -sSUPPORT_ERRNO=0
    -sMIN_CHROME_VERSION=95 -sMIN_FIREFOX_VERSION=100 -sMIN_SAFARI_VERSION=150200 -Oz
    "SHELL:--pre-js ${page}/startup.js")

# The site: the program is linked into program/, then the site is made from it with names that
# carry each file's digest (packaging/web/Site.cmake). make-site.cmake holds the inputs, so that
# a test can make a site from another program the same way.
set(program ${CMAKE_BINARY_DIR}/program)
set_target_properties(ormiquanta PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${program}
    LINK_DEPENDS ${page}/startup.js)
target_link_options(ormiquanta PRIVATE ${web_link_options})

# The panel as the page carries it, its markup and the styles that place its parts, written from
# the stored layout (ui/web/PanelMarkup.h) for both forms of the page.
set(panel_markup ${CMAKE_BINARY_DIR}/panel/panel.html)
set(panel_styles ${CMAKE_BINARY_DIR}/panel/panel.css)
add_custom_command(OUTPUT ${panel_markup} ${panel_styles}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/panel
    COMMAND ormiquanta_make_panel ${panel_markup} ${panel_styles}
    DEPENDS ormiquanta_make_panel
    COMMENT "Writing the panel's markup and styles"
    VERBATIM)
# One target writes them: the site and the single file, built side by side, only read them.
add_custom_target(web_panel DEPENDS ${panel_markup} ${panel_styles})

# The drawing for every size the browser wants, and pictures for those that take no drawing:
# an installed app's icon at 192 and 512 px, one whole to every corner for systems that crop it
# to their own shape (Android's maskable icons), and iOS's home-screen icon at 180 px (iOS before
# 16.4 reads no manifest, hence the apple-mobile-web-app tags too). The site stays small.
set(site_icons ormiquanta-192.png ormiquanta-512.png ormiquanta-maskable-512.png
    ormiquanta-touch-180.png ormiquanta.svg)
configure_file(${CMAKE_CURRENT_LIST_DIR}/make-site.cmake.in ${CMAKE_BINARY_DIR}/make-site.cmake
    @ONLY)
# What a site is made from besides its program, the pictures it copies among them: a change to
# any makes the site, and its worker's digests, anew.
list(TRANSFORM site_icons PREPEND ${icons}/ OUTPUT_VARIABLE site_inputs)
list(APPEND site_inputs ${CMAKE_BINARY_DIR}/make-site.cmake ${page}/index.html.in
    ${page}/ormiquanta.css ${panel_markup} ${panel_styles}
    ${CMAKE_CURRENT_LIST_DIR}/Site.cmake ${CMAKE_CURRENT_LIST_DIR}/WebPolicy.cmake
    ${CMAKE_CURRENT_LIST_DIR}/ShippedText.cmake
    ${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest.in)
add_custom_command(OUTPUT ${site}/index.html ${site}/sw.js
    COMMAND ${CMAKE_COMMAND} -P ${CMAKE_BINARY_DIR}/make-site.cmake
    DEPENDS ormiquanta ${site_inputs}
    COMMENT "Making the site, its files named by their digests"
    VERBATIM)
add_custom_target(web_site ALL DEPENDS ${site}/index.html ${site}/sw.js)
add_dependencies(web_site web_panel)

# The single file: the same page with the styles inside it, and the site's program, its script
# and its WebAssembly, in place of the links to them.
# Read when the build is configured: a change to the styles or the icon configures it again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page}/ormiquanta.css
    ${icons}/ormiquanta-32.png)
file(READ ${page}/ormiquanta.css ORMIQUANTA_PAGE_STYLES)
ormiquanta_shipped_styles("${ORMIQUANTA_PAGE_STYLES}" ORMIQUANTA_PAGE_STYLES)
# Its icon a small picture, not the drawing: a drawing in the page is made into a document of
# its own on the page's thread, while the program starts (the site fetches its drawing later).
file(READ ${icons}/ormiquanta-32.png icon_hex HEX)
ormiquanta_base64("${icon_hex}" icon_base64)
set(ORMIQUANTA_PAGE_HEAD "<style>\n${ORMIQUANTA_PAGE_STYLES}{{{ PANEL STYLES }}}</style>
<link rel=\"icon\" href=\"data:image/png;base64,${icon_base64}\" type=\"image/png\" sizes=\"32x32\">")
set(ORMIQUANTA_PAGE_PANEL "{{{ PANEL }}}")
set(ORMIQUANTA_PAGE_SCRIPT "{{{ SCRIPT }}}")
# Written as the page is made, with the hashes of its inline script and style.
set(ORMIQUANTA_PAGE_POLICY "<!--content-security-policy-->")
configure_file(${page}/index.html.in ${CMAKE_BINARY_DIR}/single-file-shell.html @ONLY)

# Made from the site's own program, as linked into program/ (packaging/web/SingleFile.cmake).
set(single_file_maker ${CMAKE_CURRENT_LIST_DIR}/SingleFile.cmake)
# What the single file is made from besides its program.
set(single_file_inputs ${CMAKE_BINARY_DIR}/single-file-shell.html ${single_file_maker}
    ${panel_markup} ${panel_styles} ${CMAKE_CURRENT_LIST_DIR}/WebPolicy.cmake)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/ormiquanta.html
    COMMAND ${CMAKE_COMMAND} -DSHELL=${CMAKE_BINARY_DIR}/single-file-shell.html
        -DSCRIPT=${program}/ormiquanta.js -DWASM=${program}/ormiquanta.wasm
        -DPAGE=${CMAKE_BINARY_DIR}/ormiquanta.html -DPANEL_MARKUP=${panel_markup}
        -DPANEL_STYLES=${panel_styles} -P ${single_file_maker}
    DEPENDS ormiquanta ${single_file_inputs}
    COMMENT "Making the single file, its WebAssembly inside"
    VERBATIM)
add_custom_target(web_single_file ALL DEPENDS ${CMAKE_BINARY_DIR}/ormiquanta.html)
add_dependencies(web_single_file web_panel)

# The floor the page's load is measured against (bench/web/README.md): the smallest program
# with the same flags that opens the instruction's box, as a site (floor/floor.html with its
# script and WebAssembly) and as a single file made as the page's is (floor-single.html).
set(floor_sources ${PROJECT_SOURCE_DIR}/bench/web/floor.cpp)
# Its pages as the page's: the site's asks for its WebAssembly from the start, beside its script;
# the single file carries it.
set(floor_template ${PROJECT_SOURCE_DIR}/bench/web/floor.html.in)
set(floor_shell ${CMAKE_BINARY_DIR}/floor-shell.html)
set(floor_single_shell ${CMAKE_BINARY_DIR}/floor-single-shell.html)
set(FLOOR_HEAD
    "<link rel=\"preload\" href=\"floor.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>")
configure_file(${floor_template} ${floor_shell} @ONLY)
set(FLOOR_HEAD "")
configure_file(${floor_template} ${floor_single_shell} @ONLY)
add_executable(ormiquanta_floor ${floor_sources})
target_link_options(ormiquanta_floor PRIVATE ${web_link_options} -lembind -sMINIFY_HTML=0
    "SHELL:--shell-file ${floor_shell}")
set_target_properties(ormiquanta_floor PROPERTIES OUTPUT_NAME floor SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/floor LINK_DEPENDS "${floor_shell};${page}/startup.js")
# As one file, made as the page's single file is.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/floor-single.html
    COMMAND ${CMAKE_COMMAND} -DSHELL=${floor_single_shell} -DSCRIPT=${CMAKE_BINARY_DIR}/floor/floor.js
        -DWASM=${CMAKE_BINARY_DIR}/floor/floor.wasm -DPAGE=${CMAKE_BINARY_DIR}/floor-single.html
        -P ${single_file_maker}
    DEPENDS ormiquanta_floor ${floor_single_shell} ${single_file_maker}
        ${CMAKE_CURRENT_LIST_DIR}/WebPolicy.cmake
    VERBATIM)
add_custom_target(web_floor_single ALL DEPENDS ${CMAKE_BINARY_DIR}/floor-single.html)

# The floor in the page (bench/web/README.md): the page itself, in both forms, made as the
# page's are, with the floor's program in place of the page's. The window's panel and styles are
# laid out as the page's are, and never taken over: what the window costs the load by itself.
set(floor_in_page ${CMAKE_BINARY_DIR}/floor-in-page)
add_executable(ormiquanta_floor_in_page ${floor_sources})
target_link_options(ormiquanta_floor_in_page PRIVATE ${web_link_options} -lembind)
set_target_properties(ormiquanta_floor_in_page PROPERTIES OUTPUT_NAME ormiquanta
    RUNTIME_OUTPUT_DIRECTORY ${floor_in_page}/program LINK_DEPENDS ${page}/startup.js)
add_custom_command(OUTPUT ${floor_in_page}/site/index.html ${floor_in_page}/ormiquanta.html
    COMMAND ${CMAKE_COMMAND} -DPROGRAM_DIR=${floor_in_page}/program -DSITE=${floor_in_page}/site
        -P ${CMAKE_BINARY_DIR}/make-site.cmake
    COMMAND ${CMAKE_COMMAND} -DSHELL=${CMAKE_BINARY_DIR}/single-file-shell.html
        -DSCRIPT=${floor_in_page}/program/ormiquanta.js
        -DWASM=${floor_in_page}/program/ormiquanta.wasm -DPAGE=${floor_in_page}/ormiquanta.html
        -DPANEL_MARKUP=${panel_markup} -DPANEL_STYLES=${panel_styles} -P ${single_file_maker}
    DEPENDS ormiquanta_floor_in_page ${site_inputs} ${single_file_inputs}
    COMMENT "Making the floor in the page, both forms"
    VERBATIM)
add_custom_target(web_floor_in_page ALL
    DEPENDS ${floor_in_page}/site/index.html ${floor_in_page}/ormiquanta.html)
add_dependencies(web_floor_in_page web_panel)
