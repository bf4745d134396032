# quorrel_word_dictionary(<target> <function> <word list>...): compiles the word lists into a
# WordDictionary that `const WordDictionary& <function>()` (namespace quorrel) returns, and adds
# its generated source to target. The lists are read in order; see
# tools/generate_word_dictionary.cpp for their form.
function(quorrel_word_dictionary target function)
  set(output ${QUORREL_GENERATED_DIR}/words/${function}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORREL_GENERATED_DIR}/words
    COMMAND generate_word_dictionary ${function} ${output} ${ARGN}
    DEPENDS generate_word_dictionary ${ARGN}
    COMMENT "Compiling the word dictionary ${function}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
