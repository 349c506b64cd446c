# The styles and the service worker as the site ships them: without the comments and indentation
# that keep the sources readable, which every visitor would otherwise download. Digests and
# Content-Security-Policy hashes are taken afterwards, over these bytes.

# Drops blank lines and the whitespace that starts or ends a line.
function(ormiquanta_trim_lines text out)
    string(REGEX REPLACE "[ \t]+\n" "\n" text "\n${text}")
    string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
    string(REGEX REPLACE "\n\n+" "\n" text "${text}")
    string(REGEX REPLACE "^\n" "" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# CSS: every /* comment */ goes (the styles have none inside a string).
function(ormiquanta_shipped_styles text out)
    set(kept "")
    string(FIND "${text}" "/*" open)
    while(NOT open EQUAL -1)
        string(SUBSTRING "${text}" 0 ${open} before)
        string(APPEND kept "${before}")
        string(SUBSTRING "${text}" ${open} -1 text)
        string(FIND "${text}" "*/" close)
        if(close EQUAL -1)
            message(FATAL_ERROR "an unclosed comment in the styles")
        endif()
        math(EXPR close "${close} + 2")
        string(SUBSTRING "${text}" ${close} -1 text)
        string(FIND "${text}" "/*" open)
    endwhile()
    ormiquanta_trim_lines("${kept}${text}" kept)
    # Line breaks and the spaces beside punctuation carry no meaning between declarations,
    # selectors of a list, and braces.
    string(REGEX REPLACE "\n([-a-z]+): " "\n\\1:" kept "${kept}")
    string(REGEX REPLACE ";?\n}" "}" kept "${kept}")
    string(REGEX REPLACE " *([{,;]) *\n" "\\1" kept "${kept}")
    set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# JavaScript: only comments on lines of their own go, so no string or regular expression is
# ever cut, and line breaks stay, and with them every statement's end. (A template string over
# several lines would lose its indentation: the worker has none.)
function(ormiquanta_shipped_script text out)
    string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "\\1" text "${text}")
    ormiquanta_trim_lines("${text}" text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
