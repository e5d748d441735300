# Sources the unity build (VT_UNITY) compiles on their own: each defines a
# file-local name (in an unnamed namespace or static) that another source of
# its library defines too, which is fine apart and a redefinition together.
# A new clash shows as "redefinition of ... {anonymous}::name" in a unity build
# only: add the later file here (or give the helper a distinct name).
# Worse, a file-local function of the same name with other parameters does not
# clash at all: the batch overloads it and a call may silently take the other
# file's helper. Give file-local helpers names of their own file's job.
set(VT_UNITY_ALONE
    import/wits_store.cpp
    export/geolog_export.cpp
    export/las_item_sets.cpp
    logview/depth_column_painter.cpp)
foreach(src ${VT_UNITY_ALONE})
  get_filename_component(dir ${src} DIRECTORY)
  set_source_files_properties(${src} DIRECTORY ${dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
# Every command file of the command line keeps its usage text and help check
# under the same names: that library is compiled file by file.
set_property(TARGET vt_cli_core PROPERTY UNITY_BUILD OFF)
