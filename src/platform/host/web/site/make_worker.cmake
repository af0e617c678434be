# SPDX-License-Identifier: MIT
# Writes the site's service worker (cmake -P): sw.js from sw.js.in, with the site's files and the
# SHA-256 of each, and a version made from them, so that every build that changes a file has a
# worker of its own.
#   cmake -DSITE=<site folder> -DTEMPLATE=<sw.js.in> -DFILES="<name;...>" -DASKED="<name;...>"
#         -P make_worker.cmake
set(digest "")
foreach(list FILES ASKED)
  set(quoted "")
  foreach(name ${${list}})
    file(SHA256 ${SITE}/${name} file_digest)
    string(APPEND digest "${name}:${file_digest};")
    if(name STREQUAL "index.html")
      set(name "./")
    endif()
    list(APPEND quoted "['${name}', '${file_digest}']")
  endforeach()
  list(JOIN quoted ", " quoted_${list})
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 BZTRD_SITE_VERSION)
set(BZTRD_SITE_FILES "${quoted_FILES}")
set(BZTRD_ASKED_FILES "${quoted_ASKED}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
