# The target every target of ours links for its warnings. Shared by the project and by tools/
# when a cross build makes tools/ a project of its own (cmake/HostTools.cmake).
option(QUORREL_WERROR "Treat compiler warnings as errors" OFF)

add_library(quorrel_warnings INTERFACE)
target_compile_options(quorrel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
  -Woverloaded-virtual $<$<BOOL:${QUORREL_WERROR}>:-Werror>)
