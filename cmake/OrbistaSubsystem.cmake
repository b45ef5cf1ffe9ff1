# One subsystem of query screens: each screen's files share its unit's stem: the dialog, its
# form, its statements and procedures (*_sql) and its report layouts (*_reports).
#
# The statements and procedure bodies form a library of their own, orbista_<name>_sql, that
# links only the database layer, so orbista-admin and the T-SQL check take them without any
# widgets; the rest forms orbista_<name> on the screen kit.
function(orbista_subsystem name)
  file(GLOB sql_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_sql.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*_sql.h)
  add_library(orbista_${name}_sql STATIC ${sql_sources})
  target_include_directories(orbista_${name}_sql PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(orbista_${name}_sql PUBLIC orbista_db)
  orbista_precompile(orbista_${name}_sql core)

  file(GLOB screen_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(REMOVE_ITEM screen_sources ${sql_sources})
  add_library(orbista_${name} STATIC ${screen_sources})
  target_link_libraries(orbista_${name} PUBLIC orbista_${name}_sql orbista_screenkit)
  orbista_precompile(orbista_${name} widgets)
endfunction()
