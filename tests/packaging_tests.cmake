# SPDX-License-Identifier: MIT
# Checks of what reaches users and packagers: desktop entry, metainfo and icons, manual pages, the
# hardening of the executables, and the .deb installed into a scratch root.
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

add_test(NAME desktop_integration COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop_integration_test.sh
         ${packaging_dir} ${PROJECT_VERSION})
set(documented $<TARGET_FILE:zelvora-script>)
if(ZELVORA_GUI)
  list(APPEND documented $<TARGET_FILE:zelvora-demo>)
endif()
add_test(NAME man_pages COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/man_pages_test.sh ${CMAKE_BINARY_DIR}/man ${documented})

# Only an optimised build carries the hardening flags; a debug or sanitizer build has its own.
if(ZELVORA_HARDEN AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(hardened $<TARGET_FILE:zelvora-script>)
  if(ZELVORA_GUI)
    list(APPEND hardened $<TARGET_FILE:zelvora-demo>)
  endif()
  add_test(NAME hardening COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/hardening_test.sh ${hardened})
endif()

if(ZELVORA_GUI AND NOT ZELVORA_SANITIZE)
  add_test(NAME debian_package COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging_test.sh
           ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/scripts)
  set_tests_properties(debian_package PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77)
endif()
