# Makes one self-contained page from a linked program: its script inline, and its WebAssembly
# inside the page as base64, in an element the browser never runs, which the script's start-up
# compiles from (ui/web/page/startup.js). A page with a place for its Content-Security-Policy
# gets one: its one inline script and its one inline style allowed by their hashes, nothing else.
#   cmake -DSHELL=page.html -DSCRIPT=program.js -DWASM=program.wasm -DPAGE=out.html
#         [-DPANEL_MARKUP=panel.html -DPANEL_STYLES=panel.css] -P SingleFile.cmake
# The shell holds the page with {{{ SCRIPT }}} where the program goes, and, with the panel's
# files given, {{{ PANEL }}} and {{{ PANEL STYLES }}} where the panel and its styles go.
#
# Not as a data: address inside the script (emscripten's own single file): there the browser
# would read all of it as script (and hash it for the policy), and fetch it again from the
# address before compiling; here the script is the program's own, the bytes are decoded at once,
# and compiling begins before the rest of the script has run.
include(${CMAKE_CURRENT_LIST_DIR}/WebPolicy.cmake)

file(READ ${SHELL} page)
# Puts `text` where the shell holds `marker`; a shell without that place is not a page for it.
function(put marker text)
    string(FIND "${page}" "${marker}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${SHELL} has no place for ${marker}")
    endif()
    string(REPLACE "${marker}" "${text}" page "${page}")
    set(page "${page}" PARENT_SCOPE)
endfunction()
if(DEFINED PANEL_MARKUP OR DEFINED PANEL_STYLES)
    if(NOT DEFINED PANEL_MARKUP OR NOT DEFINED PANEL_STYLES)
        message(FATAL_ERROR "the panel's markup and styles go in together")
    endif()
    file(READ ${PANEL_MARKUP} panel_markup)
    file(READ ${PANEL_STYLES} panel_styles)
    put("{{{ PANEL }}}" "${panel_markup}")
    put("{{{ PANEL STYLES }}}" "${panel_styles}")
endif()
string(FIND "${page}" "{{{ PANEL" left)
if(NOT left EQUAL -1)
    message(FATAL_ERROR "${SHELL} has a place for the panel, and no panel was given")
endif()
file(READ ${SCRIPT} script)
file(READ ${WASM} wasm HEX)
ormiquanta_base64("${wasm}" wasm)
# A script's text ends at the first "</script": a program holding one would end early.
string(FIND "${script}" "</script" inside)
if(NOT inside EQUAL -1)
    message(FATAL_ERROR "${SCRIPT} holds \"</script\", which would end it inside the page")
endif()
put("{{{ SCRIPT }}}"
    "<script type=\"application/wasm\" id=\"OrmiquantaWasm\">${wasm}</script>\n<script>${script}</script>")

set(marker "<!--content-security-policy-->")
string(FIND "${page}" "${marker}" at)
if(NOT at EQUAL -1)
    function(inline_contents tag out)
        string(FIND "${page}" "<${tag}>" open)
        string(FIND "${page}" "</${tag}>" close REVERSE)
        if(open EQUAL -1 OR close EQUAL -1)
            message(FATAL_ERROR "${SHELL} has no inline <${tag}>")
        endif()
        string(LENGTH "<${tag}>" skip)
        math(EXPR open "${open} + ${skip}")
        math(EXPR length "${close} - ${open}")
        string(SUBSTRING "${page}" ${open} ${length} contents)
        set(${out} "${contents}" PARENT_SCOPE)
    endfunction()
    inline_contents(script script)
    inline_contents(style styles)
    ormiquanta_single_file_policy("${script}" "${styles}" policy)
    string(REPLACE "${marker}" "${policy}" page "${page}")
endif()
file(WRITE ${PAGE} "${page}")
