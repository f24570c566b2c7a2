# posneg_warnings: the warning flags every target of the project builds with.
add_library(posneg_warnings INTERFACE)
target_compile_options(posneg_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    $<$<BOOL:${POSNEG_WERROR}>:-Werror>)
