# Writes build_info.h with the version and the build's commit, or its date outside a Git checkout.
# Run at every build; the file changes only when its content does, so nothing rebuilds needlessly.
#   cmake -DSOURCE_DIR=... -DINPUT=... -DOUTPUT=... -DPROJECT_VERSION=... -P write_build_info.cmake
execute_process(
  COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=10
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE git_failed ERROR_QUIET)
if(git_failed OR commit STREQUAL "")
  string(TIMESTAMP QUORREL_BUILD_ID "%Y-%m-%d" UTC)
else()
  set(QUORREL_BUILD_ID "${commit}")
endif()
configure_file("${INPUT}" "${OUTPUT}.new" @ONLY)
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
