# cmake -DSITE=dir -DTEMPLATE=sw.js.in -DFILES=a;b;c -P WriteServiceWorker.cmake
# Writes SITE/sw.js: the files to keep, and a cache name made from their contents.
set(digest_input "")
set(file_list "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND digest_input "${file}:${hash}\n")
  string(APPEND file_list "  './${file}',\n")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING ${digest} 0 16 ZORBEL_CACHE_VERSION)
set(ZORBEL_CACHE_FILES "  './',\n${file_list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
