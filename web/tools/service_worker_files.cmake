# Writes the service worker WORKER into TO with the files the page ships:
# FILES, their names in the page's folder DIR joined by commas, with the
# page's folder itself, and a digest of their contents, which changes
# whenever one of them does:
#   cmake -DWORKER=... -DDIR=... -DFILES=a,b -DTO=... -P service_worker_files.cmake
string(REPLACE "," ";" files "${FILES}")
set(list "'./'")
set(digests "")
foreach(name IN LISTS files)
  file(SHA256 ${DIR}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND list ", '${name}'")
endforeach()
string(SHA256 version "${digests}")
file(READ ${WORKER} worker)
foreach(pair "const kFiles = []\;|const kFiles = [${list}]\;"
             "const kVersion = ''\;|const kVersion = '${version}'\;")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(FIND "${worker}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${WORKER} has no line \"${from}\" to fill in")
  endif()
  string(REPLACE "${from}" "${to}" worker "${worker}")
endforeach()
file(WRITE ${TO} "${worker}")
