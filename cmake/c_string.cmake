# posneg_c_string(VAR TEXT): TEXT escaped for a C++ string literal, for the
# headers and definitions that carry the build's values into code.
function(posneg_c_string var text)
    string(REPLACE [[\]] [[\\]] text "${text}")
    string(REPLACE [["]] [[\"]] text "${text}")
    set(${var} "${text}" PARENT_SCOPE)
endfunction()
