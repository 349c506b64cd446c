# Writes the site's service worker: the list of files it keeps, and a cache name made of the
# version and the digest of those files as built.
# cmake -DSITE=dir -DFILES=a;b -DTEMPLATE=sw.js.in -DPROJECT_VERSION=x.y.z -P ServiceWorker.cmake
set(digests "")
set(quoted "")
foreach(file ${FILES})
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${digest}${file}")
    list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 ORMIQUANTA_SITE_DIGEST "${digests}")
string(SUBSTRING "${ORMIQUANTA_SITE_DIGEST}" 0 12 ORMIQUANTA_SITE_DIGEST)
# The page is asked for as the site's folder too.
list(PREPEND quoted "\"./\"")
list(JOIN quoted ", " ORMIQUANTA_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
