# SPDX-License-Identifier: MIT
# AddressSanitizer and UndefinedBehaviorSanitizer over everything we compile; any report ends the
# program, so a test cannot pass over one.
option(ZELVORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ZELVORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
endif()
