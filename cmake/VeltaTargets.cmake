# How the folders become targets.
#
# velta_add_library(NAME target PREFIX include/prefix SOURCES ... [LIBS ...])
#   A static library of the current folder. It publishes only this folder,
#   under the name its users write: with PREFIX framework/forms,
#   #include "framework/forms/FormBase.h" reaches this folder and nothing
#   else, so a header can only be included by a target that links this one.
function(velta_add_library)
  cmake_parse_arguments(L "" "NAME;PREFIX" "SOURCES;LIBS" ${ARGN})
  add_library(${L_NAME} STATIC ${L_SOURCES})
  target_link_libraries(${L_NAME} PUBLIC ${L_LIBS})
  velta_publish_headers(${L_NAME} ${L_PREFIX})
endfunction()

# The include root of a target: a folder in the build tree holding one
# link, named after the prefix, to the target's own source folder.
function(velta_publish_headers target prefix)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${prefix})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${prefix} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# velta_add_translations(target): the Spanish and English texts (compiled
# once by translations/) in the target's resources under :/i18n, where the
# language switch looks for them.
function(velta_add_translations target)
  get_property(qm_files GLOBAL PROPERTY VELTA_QM_FILES)
  get_property(qm_dir GLOBAL PROPERTY VELTA_QM_DIR)
  if(qm_files)
    qt_add_resources(${target} "${target}_i18n" PREFIX "/i18n" BASE ${qm_dir} FILES ${qm_files})
    add_dependencies(${target} velta_translations)
  endif()
endfunction()
