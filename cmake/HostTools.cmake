# quorrel_import_host_tools(<name>...): in a cross build, the programs of tools/ built for the
# build machine and imported under their own names.
#
# The build runs its generators and the stamper; a Windows .exe cannot run on the Debian machine
# that builds it. So tools/ is configured and built once more as a native project of its own, in
# <build>/host-tools, with the build machine's compiler and no toolchain file, and each program is
# imported as an executable with the name it has in a native build. Every
# add_custom_command(COMMAND <tool> ...) in the tree then works unchanged in both builds: CMake
# puts the imported program's path in, and puts no emulator in front of an imported program.
include(ExternalProject)

set(QUORREL_HOST_CXX c++ CACHE STRING "The C++ compiler for the programs the build runs")

function(quorrel_import_host_tools)
  set(directory ${CMAKE_BINARY_DIR}/host-tools)
  set(programs "")
  foreach(tool IN LISTS ARGN)
    list(APPEND programs ${directory}/${tool})
  endforeach()
  ExternalProject_Add(quorrel_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
    BINARY_DIR ${directory}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${QUORREL_HOST_CXX}
               -DQUORREL_WERROR=${QUORREL_WERROR}
    INSTALL_COMMAND ""
    # The inner build knows what is out of date; when nothing is, it costs a few milliseconds.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${programs}
    USES_TERMINAL_CONFIGURE ON
    USES_TERMINAL_BUILD ON)
  foreach(tool IN LISTS ARGN)
    add_executable(${tool} IMPORTED GLOBAL)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${directory}/${tool})
    add_dependencies(${tool} quorrel_host_tools)
  endforeach()
endfunction()
