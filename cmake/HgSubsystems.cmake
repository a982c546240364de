# The game's subsystem folders: built from the one list HG_SUBSYSTEMS of the top-level
# CMakeLists.txt, and registered by the programs through a generated source.
#
# A folder X/ of the list holds X/CMakeLists.txt, which defines the library hg_X, and
# X/X_kinds.h, which declares `void RegisterXKinds(TypeRegistry&)` with X in CamelCase
# (scene_fx: RegisterSceneFxKinds). A listed folder without them stops the configure.

# doors -> Doors, scene_fx -> SceneFx.
function(hg_subsystem_camel folder out)
  string(REPLACE "_" ";" parts ${folder})
  set(camel "")
  foreach(part ${parts})
    string(SUBSTRING ${part} 0 1 head)
    string(SUBSTRING ${part} 1 -1 tail)
    string(TOUPPER ${head} head)
    string(APPEND camel ${head}${tail})
  endforeach()
  set(${out} ${camel} PARENT_SCOPE)
endfunction()

# Adds every listed folder; a folder that is missing or lacks its parts is a configure error.
macro(hg_add_subsystems)
  foreach(folder ${ARGN})
    foreach(part CMakeLists.txt ${folder}_kinds.h)
      if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/${part})
        message(FATAL_ERROR
          "Subsystem folder '${folder}' (HG_SUBSYSTEMS, top-level CMakeLists.txt) has no "
          "${folder}/${part}. Add the folder or remove its line from the list.")
      endif()
    endforeach()
    add_subdirectory(${folder})
    if(NOT TARGET hg_${folder})
      message(FATAL_ERROR "${folder}/CMakeLists.txt must define the library hg_${folder}.")
    endif()
  endforeach()
endmacro()

# Writes `out` (a C++ source) defining RegisterSubsystemKinds, which calls each listed folder's
# registration in list order, and links `target` with every folder's library.
function(hg_generate_subsystem_registration target out)
  set(includes "")
  set(calls "")
  foreach(folder ${HG_SUBSYSTEMS})
    hg_subsystem_camel(${folder} camel)
    string(APPEND includes "#include \"${folder}/${folder}_kinds.h\"\n")
    string(APPEND calls "  Register${camel}Kinds(registry);\n")
    target_link_libraries(${target} PUBLIC hg_${folder})
  endforeach()
  set(HG_SUBSYSTEM_INCLUDES "${includes}")
  set(HG_SUBSYSTEM_CALLS "${calls}")
  configure_file(${PROJECT_SOURCE_DIR}/app/subsystem_kinds.cpp.in ${out} @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()
