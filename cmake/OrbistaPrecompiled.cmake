# Nearly every file parses the same Qt and standard headers before its own, and that parsing
# is most of a build: each library compiles them once (cmake/precompiled_*.h) and every test
# takes the test kit's. -DORBISTA_PCH=OFF builds without them (a check that each file
# includes what it uses).
option(ORBISTA_PCH "Precompile the Qt and standard headers the files share" ON)

# kind: core (Qt Core and SQL only), widgets, or tests.
function(orbista_precompile target kind)
  if(ORBISTA_PCH)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled_${kind}.h)
  endif()
endfunction()

function(orbista_precompile_like target from)
  if(ORBISTA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
