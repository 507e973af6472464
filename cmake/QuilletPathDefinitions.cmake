# quillet_path_definitions(TARGET NAME=VALUE...): compile definitions whose
# values are paths of this checkout or build folder go only to the target's
# .cpp files that name them. Every other object is then the same in any
# clone, so the compiler cache serves it to a checkout in another folder; a
# definition on the whole target would give each of its objects a new hash.
# The files are read when CMake runs (scripts/build.sh runs it every time).
function(quillet_path_definitions target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(definition ${ARGN})
        string(REGEX MATCH "^[A-Za-z_][A-Za-z0-9_]*" name "${definition}")
        set(users "")
        foreach(source ${sources})
            if(NOT IS_ABSOLUTE "${source}")
                set(source "${source_dir}/${source}")
            endif()
            if(source MATCHES "\\.cpp$" AND EXISTS "${source}")
                file(STRINGS "${source}" uses REGEX "${name}" LIMIT_COUNT 1)
                if(uses)
                    list(APPEND users "${source}")
                endif()
            endif()
        endforeach()
        if(NOT users)
            message(FATAL_ERROR "quillet_path_definitions: no source of ${target} uses ${name}")
        endif()
        set_property(SOURCE ${users} APPEND PROPERTY COMPILE_DEFINITIONS "${definition}")
    endforeach()
endfunction()
