# Build time: line tables only, the fastest linker present, and unity batches that stay inside one folder.
# Each is a cache setting, so a build can switch them off to find a fault.

option(QUORVEL_UNITY_BUILD "Compile the core library and devservice in unity batches" ON)
# Parsing the shared Qt and VTK headers is three quarters of a batch's compile, so a batch of 32
# costs little more than one of 8: two batches of grids merged took 19 processor seconds against
# 27 apart. The cost is a longer recompile after touching one source.
set(QUORVEL_UNITY_BATCH_SIZE 32 CACHE STRING "Largest number of sources in one unity batch")
set(QUORVEL_LINKER "" CACHE STRING "Linker passed as -fuse-ld (mold, lld, gold, bfd); empty picks the fastest present")

# A failing test's or a crash's backtrace needs line tables and function names (-g1); full debug
# information makes each compile about a sixth slower. A build for the debugger switches this off.
option(QUORVEL_LINE_TABLES_ONLY "Compile RelWithDebInfo with line tables only (-g1)" ON)
if(QUORVEL_LINE_TABLES_ONLY)
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
endif()

include(CheckLinkerFlag)
if(NOT QUORVEL_LINKER)
  foreach(_quorvel_ld mold lld)
    check_linker_flag(CXX "-fuse-ld=${_quorvel_ld}" QUORVEL_HAVE_LINKER_${_quorvel_ld})
    if(QUORVEL_HAVE_LINKER_${_quorvel_ld})
      set(QUORVEL_LINKER ${_quorvel_ld})
      break()
    endif()
  endforeach()
endif()
if(QUORVEL_LINKER)
  add_link_options("-fuse-ld=${QUORVEL_LINKER}")
  message(STATUS "Linker: ${QUORVEL_LINKER}")
endif()

# Groups the target's own .cpp files into unity batches of at most QUORVEL_UNITY_BATCH_SIZE files
# of one folder each, balanced within the folder. A new file regroups only its own folder, so
# file-local names need to differ only among the files of one folder. Generated sources (moc, rcc,
# gSOAP) keep a unit of their own.
function(quorvel_unity_batches target)
  if(NOT QUORVEL_UNITY_BUILD)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  set(_cpp)
  foreach(_src IN LISTS _sources)
    if(_src MATCHES "\\.cpp$" AND NOT _src MATCHES "^${CMAKE_BINARY_DIR}/")
      list(APPEND _cpp ${_src})
      get_filename_component(_dir ${_src} DIRECTORY)
      string(MAKE_C_IDENTIFIER "${_dir}" _key)
      if(NOT DEFINED _total_${_key})
        set(_total_${_key} 0)
        set(_index_${_key} 0)
      endif()
      math(EXPR _total_${_key} "${_total_${_key}} + 1")
    endif()
  endforeach()
  foreach(_src IN LISTS _cpp)
    get_filename_component(_dir ${_src} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${_dir}" _key)
    math(EXPR _batches "(${_total_${_key}} + ${QUORVEL_UNITY_BATCH_SIZE} - 1) / ${QUORVEL_UNITY_BATCH_SIZE}")
    math(EXPR _batch "(${_index_${_key}} * ${_batches}) / ${_total_${_key}}")
    math(EXPR _index_${_key} "${_index_${_key}} + 1")
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_dir})
    string(MAKE_C_IDENTIFIER "${_rel}" _group)
    set_source_files_properties(${_src} PROPERTIES UNITY_GROUP "${_group}_${_batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# VTK's autoinit names its generated header by absolute path in a compile definition. That path
# differs per clone, so the compiler cache could not match a unit of a fresh clone in another
# folder without preprocessing it; the definition names the header only, and the folder that
# holds it goes on the include path, which the cache sees relative to CCACHE_BASEDIR.
function(quorvel_vtk_autoinit target)
  vtk_module_autoinit(TARGETS ${target} MODULES ${VTK_LIBRARIES})
  get_target_property(_defs ${target} COMPILE_DEFINITIONS)
  list(TRANSFORM _defs REPLACE "_AUTOINIT_INCLUDE=\"[^\"]*/(vtkModuleAutoInit_[0-9a-f]+\\.h)\"$"
    "_AUTOINIT_INCLUDE=\"\\1\"")
  set_target_properties(${target} PROPERTIES COMPILE_DEFINITIONS "${_defs}")
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/CMakeFiles)
endfunction()

# moc for the target's headers, in place of AUTOMOC. AUTOMOC hands moc every include folder of the
# target and the compiler's own, and moc then reads the standard library, VTK and GDAL headers again
# for each header it processes (about 0.9 s a header); with the project's, the build's and Qt's
# folders only it takes a third of that and writes the same code (compared over all 384 headers of
# the core; the generated forms count: they declare the widgets that moc registers). A target's moc
# output is compiled in one unit. Q_OBJECT classes are declared in headers.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=gnu++17 -dM -E -x c++ /dev/null
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/moc_predefs.h)
function(quorvel_moc target)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_binary_dir ${target} BINARY_DIR)
  set(_dir ${_binary_dir}/${target}_moc)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" _source_re "${CMAKE_SOURCE_DIR}")
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" _binary_re "${CMAKE_BINARY_DIR}")
  set(_includes "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,INCLUDE,^(${_source_re}|${_binary_re})|/qt5|/qwt>")
  set(_definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  # The forms uic writes are among the headers moc reads: it runs after them.
  set(_forms)
  get_target_property(_uic ${target} AUTOUIC)
  if(_uic)
    get_target_property(_autogen_dir ${target} AUTOGEN_BUILD_DIR)
    if(NOT _autogen_dir)
      set(_autogen_dir ${_binary_dir}/${target}_autogen)
    endif()
    set(_forms ${_autogen_dir}/timestamp)
  endif()
  set(_units)
  set(_outputs)
  foreach(_src IN LISTS _sources)
    if(_src MATCHES "\\.h$" AND NOT _src MATCHES "^${_binary_re}/")
      file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_src})
      string(MAKE_C_IDENTIFIER "${_rel}" _id)
      set(_out ${_dir}/moc_${_id}.cpp)
      add_custom_command(OUTPUT ${_out}
        COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/moc-header.sh $<TARGET_FILE:Qt5::moc> ${_src} ${_out}
          --include ${CMAKE_BINARY_DIR}/moc_predefs.h
          "$<$<BOOL:${_includes}>:-I$<JOIN:${_includes},;-I>>"
          "$<$<BOOL:${_definitions}>:-D$<JOIN:${_definitions},;-D>>"
        DEPENDS ${_src} ${CMAKE_SOURCE_DIR}/cmake/moc-header.sh Qt5::moc ${_forms}
        DEPFILE ${_out}.d
        COMMAND_EXPAND_LISTS
        VERBATIM)
      string(APPEND _units "#include \"moc_${_id}.cpp\"\n")
      list(APPEND _outputs ${_out})
    endif()
  endforeach()
  if(NOT _outputs)
    return()
  endif()
  file(CONFIGURE OUTPUT ${_dir}/mocs.cpp CONTENT "${_units}")
  set_source_files_properties(${_outputs} PROPERTIES HEADER_FILE_ONLY ON SKIP_AUTOGEN ON)
  set_source_files_properties(${_dir}/mocs.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_AUTOGEN ON)
  target_sources(${target} PRIVATE ${_outputs} ${_dir}/mocs.cpp)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()
