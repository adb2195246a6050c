# tolveri_embed(<target> <symbol> <file>): a text file of the source tree
# compiled into <target> as a C++ source that defines
#
#     extern const char <symbol>[];
#
# holding the file's bytes and a closing NUL, so that the program carries the
# text and needs no path to it at run time. The source is made again at build
# time whenever the file changes. The bytes are written as numbers, so any
# text goes in as it is, quotes, backslashes and line ends included.
#
# Run as a script (cmake -P) it is the generator itself, with -DEMBED_SYMBOL,
# -DEMBED_INPUT and -DEMBED_OUTPUT.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${EMBED_INPUT}" bytes HEX)
  # Sixteen bytes a line keep the generated source readable (CMake's
  # expressions have no counted repeat, so the pattern is spelt out).
  string(REPEAT "[0-9a-f]" 32 line)
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  get_filename_component(name "${EMBED_INPUT}" NAME)
  file(WRITE "${EMBED_OUTPUT}.tmp"
       "// Made by tolveri_embed from ${name}; edit that file, not this one.\n"
       "extern const char ${EMBED_SYMBOL}[];\n"
       "extern const char ${EMBED_SYMBOL}[] = {\n    ${bytes}0x00};\n")
  file(RENAME "${EMBED_OUTPUT}.tmp" "${EMBED_OUTPUT}")
  return()
endif()

set(TOLVERI_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(tolveri_embed target symbol file)
  get_filename_component(input "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -DEMBED_SYMBOL=${symbol} "-DEMBED_INPUT=${input}"
            "-DEMBED_OUTPUT=${output}" -P "${TOLVERI_EMBED_SCRIPT}"
    DEPENDS "${input}" "${TOLVERI_EMBED_SCRIPT}"
    COMMENT "Embedding ${file} as ${symbol}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
