# SPDX-License-Identifier: MIT
# Writes the site's service worker (cmake -P): sw.js from sw.js.in, with the site's files and a
# version made from their bytes, so that every build that changes a file has a worker of its own.
#   cmake -DSITE=<site folder> -DTEMPLATE=<sw.js.in> -DFILES="<name;...>" -P make_worker.cmake
set(digest "")
set(quoted "")
foreach(name ${FILES})
  file(SHA256 ${SITE}/${name} file_digest)
  string(APPEND digest "${name}:${file_digest};")
  if(name STREQUAL "index.html")
    set(name "./")
  endif()
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 BZTRD_SITE_VERSION)
list(JOIN quoted ", " BZTRD_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
