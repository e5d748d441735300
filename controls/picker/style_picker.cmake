# vt_add_style_picker(<name> <sources>...): one style picker as a shared library
# lib<name>.so of its own. The common parts are compiled into each library with
# hidden symbols, so the two libraries load side by side and each needs only Qt.
include_guard(GLOBAL)
include(GNUInstallDirs)

function(vt_add_style_picker name)
  add_library(${name} SHARED ${ARGN}
    ${PROJECT_SOURCE_DIR}/controls/picker/style_picker.cpp
    ${PROJECT_SOURCE_DIR}/controls/picker/style_picker.h)
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name} PRIVATE ${upper}_LIBRARY)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Widgets)
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()
