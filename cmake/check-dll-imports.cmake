# cmake -DOBJDUMP=<objdump> -DEXECUTABLE=<file.exe> -P check-dll-imports.cmake
# Lists the DLLs the executable imports and fails if one of them is not part of Windows.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${OBJDUMP} -p ${EXECUTABLE} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXECUTABLE} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "${EXECUTABLE}: objdump shows no imported DLL at all")
endif()

# DLLs every Windows has; api-ms-win-* are the names the system's own DLLs forward through.
set(system advapi32 comctl32 comdlg32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi
    user32 uxtheme version winmm ws2_32 ucrtbase)
set(foreign "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "DLL Name: *([^ \r]+).*" "\\1" dll "${line}")
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  message(STATUS "imports ${dll}")
  if(NOT name IN_LIST system AND NOT name MATCHES "^api-ms-win-")
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${EXECUTABLE} needs DLLs that are not part of Windows: ${foreign}")
endif()
