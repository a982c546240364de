# Checks that each fenced block marked `<!-- docs-example: PATH -->` in DOC is the file PATH
# (relative to ROOT), so the examples the docs show are the ones the tests run:
#   cmake -DDOC=docs/headless.md -DROOT=/repo -P docs_examples_match.cmake
file(READ ${DOC} text)
string(REGEX MATCHALL "<!-- docs-example: [^ ]+ -->\n```\n[^`]*```" blocks "${text}")
if(NOT blocks)
  message(FATAL_ERROR "${DOC} marks no example")
endif()
foreach(block ${blocks})
  string(REGEX REPLACE "<!-- docs-example: ([^ ]+) -->.*" "\\1" path "${block}")
  string(REGEX REPLACE "<!-- docs-example: [^ ]+ -->\n```\n([^`]*)```" "\\1" shown "${block}")
  file(READ ${ROOT}/${path} wanted)
  if(NOT shown STREQUAL wanted)
    message(FATAL_ERROR "the example in ${DOC} differs from ${path}")
  endif()
  message("${DOC}: the example is ${path}")
endforeach()
