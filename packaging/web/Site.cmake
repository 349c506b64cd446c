# Makes the static site from the linked program: the script, the WebAssembly and the styles
# under names that carry a digest of their contents (ormiquanta.<digest>.js, .wasm, .css), the
# page that names them, and the service worker with the full digest of every file it keeps.
# A name then always means the same bytes: no host, cache or half-done upload can pair one
# build's script with another's WebAssembly.
#   cmake -DPROGRAM_DIR=dir -DSITE=dir ... -P Site.cmake    (the build writes make-site.cmake,
#   which sets the rest)
include(${CMAKE_CURRENT_LIST_DIR}/WebPolicy.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ShippedText.cmake)

file(MAKE_DIRECTORY ${SITE})
# Files of earlier builds: their names no longer match anything the page asks for.
file(GLOB stale ${SITE}/ormiquanta.js ${SITE}/ormiquanta.wasm ${SITE}/ormiquanta.css
    ${SITE}/ormiquanta.*.js ${SITE}/ormiquanta.*.wasm ${SITE}/ormiquanta.*.css)
if(stale)
    file(REMOVE ${stale})
endif()

function(short_digest text out)
    string(SHA256 digest "${text}")
    string(SUBSTRING "${digest}" 0 16 digest)
    set(${out} ${digest} PARENT_SCOPE)
endfunction()

file(SHA256 ${PROGRAM_DIR}/ormiquanta.wasm wasm_digest)
string(SUBSTRING "${wasm_digest}" 0 16 wasm_digest)
set(wasm_name ormiquanta.${wasm_digest}.wasm)
file(COPY_FILE ${PROGRAM_DIR}/ormiquanta.wasm ${SITE}/${wasm_name})

# The script fetches the WebAssembly by the name it was linked with.
file(READ ${PROGRAM_DIR}/ormiquanta.js script)
string(FIND "${script}" "\"ormiquanta.wasm\"" at)
if(at EQUAL -1)
    message(FATAL_ERROR "ormiquanta.js does not name ormiquanta.wasm")
endif()
string(REPLACE "\"ormiquanta.wasm\"" "\"${wasm_name}\"" script "${script}")
short_digest("${script}" script_digest)
set(script_name ormiquanta.${script_digest}.js)
file(WRITE ${SITE}/${script_name} "${script}")

file(READ ${STYLES} styles)
ormiquanta_shipped_styles("${styles}" styles)
# The panel's own places and sizes, after the styles they complete.
file(READ ${PANEL_STYLES} panel_styles)
string(APPEND styles "${panel_styles}")
short_digest("${styles}" styles_digest)
set(styles_name ormiquanta.${styles_digest}.css)
file(WRITE ${SITE}/${styles_name} "${styles}")

ormiquanta_site_policy(ORMIQUANTA_PAGE_POLICY)
set(ORMIQUANTA_PAGE_HEAD "<link rel=\"stylesheet\" href=\"${styles_name}\">
<link rel=\"preload\" href=\"${wasm_name}\" as=\"fetch\" type=\"application/wasm\" crossorigin>
<link rel=\"manifest\" href=\"manifest.webmanifest\">
<link rel=\"icon\" href=\"icons/ormiquanta.svg\" type=\"image/svg+xml\">
<link rel=\"apple-touch-icon\" href=\"icons/ormiquanta-touch-180.png\">
<meta name=\"apple-mobile-web-app-capable\" content=\"yes\">
<meta name=\"apple-mobile-web-app-title\" content=\"Ormiquanta\">")
file(READ ${PANEL_MARKUP} ORMIQUANTA_PAGE_PANEL)
set(ORMIQUANTA_PAGE_SCRIPT "<script src=\"${script_name}\"></script>")
configure_file(${PAGE_TEMPLATE} ${SITE}/index.html @ONLY)
# The build's step names the page as its output: made again, it is newer than what it was made
# from even where it came out the same (which configure_file leaves untouched), so that an
# unchanged build makes no site.
file(TOUCH ${SITE}/index.html)
configure_file(${MANIFEST_TEMPLATE} ${SITE}/manifest.webmanifest @ONLY)
foreach(icon ${ICONS})
    configure_file(${ICONS_DIR}/${icon} ${SITE}/icons/${icon} COPYONLY)
endforeach()

# The service worker: every file it keeps with the SHA-256 of the bytes built; the cache's name
# ends in a digest of them all.
set(kept index.html ${styles_name} ${script_name} ${wasm_name} manifest.webmanifest)
foreach(icon ${ICONS})
    list(APPEND kept icons/${icon})
endforeach()
set(entries "")
set(all "")
foreach(file ${kept})
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND all "${digest}${file}")
    list(APPEND entries "  \"${file}\": \"${digest}\"")
endforeach()
list(JOIN entries ",\n" ORMIQUANTA_SITE_FILES)
short_digest("${all}" ORMIQUANTA_SITE_DIGEST)
file(READ ${SERVICE_WORKER_TEMPLATE} worker)
ormiquanta_shipped_script("${worker}" worker)
string(CONFIGURE "${worker}" worker @ONLY)
file(WRITE ${SITE}/sw.js "${worker}")
