# Warnings as an interface target that every module links PRIVATE.
add_library(zorbel_warnings INTERFACE)
add_library(zorbel::warnings ALIAS zorbel_warnings)
target_compile_options(zorbel_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Werror -Wno-missing-field-initializers)
