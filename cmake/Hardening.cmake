# SPDX-License-Identifier: MIT
# The flags Debian builds its own packages with, for every optimised build: a stack protector, stack
# clash and control-flow protection, checked libc calls, format checks, a position-independent
# executable and a read-only relocation table bound at start-up. None of them touches floating point.
option(ZELVORA_HARDEN "Build optimised configurations with Debian's hardening flags" ON)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

if(ZELVORA_HARDEN)
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options(
    "$<${optimised}:-fstack-protector-strong;-fstack-clash-protection;-fcf-protection>"
    "$<${optimised}:-D_FORTIFY_SOURCE=2;-Wformat;-Werror=format-security>"
  )
  add_link_options("$<${optimised}:LINKER:-z,relro,-z,now>")
endif()
