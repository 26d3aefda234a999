# Writes OUTPUT, a C++ file holding what CALCULATOR writes for the longest
# schedule as JSON (kPlainJson) and for --help (kPlainHelp).
set(ENV{LC_ALL} C.UTF-8)
function(embed name)
  execute_process(COMMAND ${CALCULATOR} ${ARGN} OUTPUT_FILE ${OUTPUT}.${name} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CALCULATOR} ${ARGN} ended with ${status}")
  endif()
  file(READ ${OUTPUT}.${name} hex HEX)
  file(SIZE ${OUTPUT}.${name} size)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(([^,]*,){32})" "\\1\n" bytes "${bytes}")
  set(source "${source}extern const char ${name}[] = {\n${bytes}};\nextern const unsigned long ${name}Size = ${size};\n"
      PARENT_SCOPE)
endfunction()
set(source "// Written by bench/plainbytes.cmake.\n")
embed(kPlainJson schedule --frequency 1week --years 40 --rate 0.5 --principal 250000 --layout all
      --first-date 2024-01-31 --format json)
embed(kPlainHelp --help)
file(WRITE ${OUTPUT} "${source}")
