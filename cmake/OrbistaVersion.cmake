# The version of a build, shown by --version and given to the Debian package.
#
# orbista_describe_version(<out> <source-dir> <release>): "git describe" of the checkout when
# a release tag (v0.2.0) is there: "0.2.0-5-gabcdef0"; else the release of project() with the
# commits of the history and the commit: "0.1.0-124-g6339d0e"; without git or a repository,
# the release alone.
function(orbista_describe_version out source_dir release)
  set(version "${release}")
  find_program(ORBISTA_GIT git)
  if(ORBISTA_GIT)
    # The checkout may belong to another user (CI clones as root); only read it.
    set(git ${ORBISTA_GIT} -c safe.directory=* -C ${source_dir})
    execute_process(COMMAND ${git} describe --tags --long --match "v[0-9]*"
      OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE described_failed ERROR_QUIET)
    if(NOT described_failed AND described MATCHES "^v([0-9].*)$")
      set(version "${CMAKE_MATCH_1}")
    else()
      execute_process(COMMAND ${git} rev-list --count HEAD
        OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE count_failed ERROR_QUIET)
      execute_process(COMMAND ${git} rev-parse --short HEAD
        OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE commit_failed ERROR_QUIET)
      if(NOT count_failed AND NOT commit_failed AND count AND commit)
        set(version "${release}-${count}-g${commit}")
      endif()
    endif()
  endif()
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

# orbista_debian_version(<out> <version>): the same version as Debian orders it, with no
# hyphen (which would start a Debian revision): "0.1.0-124-g6339d0e" -> "0.1.0+124.g6339d0e".
function(orbista_debian_version out version)
  set(debian "${version}")
  if(version MATCHES "^([^-]*)-(.*)$")
    string(REPLACE "-" "." rest "${CMAKE_MATCH_2}")
    set(debian "${CMAKE_MATCH_1}+${rest}")
  endif()
  set(${out} "${debian}" PARENT_SCOPE)
endfunction()
