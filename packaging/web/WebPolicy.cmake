# The Content-Security-Policy the page declares itself, so that it holds on any host, and that a
# host may also send as a header. Scripts and styles come only from the site's own files (the
# single file: only its own inline script and style, by their hashes); WebAssembly may be
# compiled, nothing else may be made into code; no plug-ins, no <base>. Workers and the manifest
# come from the site too.
set(ORMIQUANTA_POLICY_TAIL "img-src 'self' data:; object-src 'none'; base-uri 'none'; \
worker-src 'self'; manifest-src 'self'")

function(ormiquanta_policy_meta policy out)
    set(${out} "<meta http-equiv=\"Content-Security-Policy\" content=\"${policy}\">" PARENT_SCOPE)
endfunction()

function(ormiquanta_site_policy out)
    ormiquanta_policy_meta("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; \
style-src 'self'; ${ORMIQUANTA_POLICY_TAIL}" meta)
    set(${out} "${meta}" PARENT_SCOPE)
endfunction()

# Bytes given in hexadecimal, in base64 (with its padding). Taken 1500 bytes at a time (a whole
# number of 3-byte groups), as CMake copies a string for every piece it cuts from it: a program's
# WebAssembly whole would take a minute.
function(ormiquanta_base64 hex out)
    set(pieces "")
    string(LENGTH "${hex}" length)
    set(at 0)
    while(at LESS length)
        string(SUBSTRING "${hex}" ${at} 3000 piece)
        ormiquanta_base64_piece("${piece}" encoded)
        list(APPEND pieces "${encoded}")
        math(EXPR at "${at} + 3000")
    endwhile()
    list(JOIN pieces "" base64)
    set(${out} "${base64}" PARENT_SCOPE)
endfunction()

function(ormiquanta_base64_piece hex out)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(base64 "")
    string(LENGTH "${hex}" length)
    set(at 0)
    while(at LESS length)
        math(EXPR remaining "${length} - ${at}")
        if(remaining GREATER 6)
            set(remaining 6)
        endif()
        string(SUBSTRING "${hex}" ${at} ${remaining} group)
        math(EXPR bits "${remaining} * 4")
        # Pad the group to 24 bits.
        math(EXPR value "0x${group} << (24 - ${bits})")
        math(EXPR characters "(${bits} + 5) / 6")
        foreach(shift 18 12 6 0)
            if(characters GREATER 0)
                math(EXPR index "(${value} >> ${shift}) & 63")
                string(SUBSTRING "${alphabet}" ${index} 1 character)
                string(APPEND base64 "${character}")
                math(EXPR characters "${characters} - 1")
            else()
                string(APPEND base64 "=")
            endif()
        endforeach()
        math(EXPR at "${at} + 6")
    endwhile()
    set(${out} "${base64}" PARENT_SCOPE)
endfunction()

# A CSP source of the form 'sha256-<base64>' for `text`, as the browser hashes an inline
# element's contents.
function(ormiquanta_csp_hash text out)
    string(SHA256 hex "${text}")
    ormiquanta_base64("${hex}" base64)
    set(${out} "'sha256-${base64}'" PARENT_SCOPE)
endfunction()

# The single file carries its WebAssembly inside the page, in an element that is never run, and
# fetches nothing.
function(ormiquanta_single_file_policy script styles out)
    ormiquanta_csp_hash("${script}" script_hash)
    ormiquanta_csp_hash("${styles}" styles_hash)
    ormiquanta_policy_meta("default-src 'self'; script-src ${script_hash} 'wasm-unsafe-eval'; \
style-src ${styles_hash}; ${ORMIQUANTA_POLICY_TAIL}" meta)
    set(${out} "${meta}" PARENT_SCOPE)
endfunction()
