# The release zip: Linepick.exe, self-contained, and the sample Linepick.ini when the source has one.
# Nothing else goes in: above all no DLL, which Windows would load from beside the program.
if(NOT TARGET release-zip)
    set(LINEPICK_RELEASE_ZIP ${CMAKE_BINARY_DIR}/Linepick-${PROJECT_VERSION}.zip)
    set(release_files Linepick.exe)
    set(release_copy_commands)
    if(EXISTS ${PROJECT_SOURCE_DIR}/res/Linepick.ini)
        list(APPEND release_files Linepick.ini)
        list(APPEND release_copy_commands
             COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/res/Linepick.ini ${CMAKE_BINARY_DIR}/release/Linepick.ini)
    endif()
    add_custom_target(release-zip
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/release
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/release
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Linepick> ${CMAKE_BINARY_DIR}/release/Linepick.exe
        ${release_copy_commands}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${LINEPICK_RELEASE_ZIP}
        COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/release
                ${CMAKE_COMMAND} -E tar cf ${LINEPICK_RELEASE_ZIP} --format=zip ${release_files}
        DEPENDS Linepick
        BYPRODUCTS ${LINEPICK_RELEASE_ZIP}
        COMMENT "Packing ${LINEPICK_RELEASE_ZIP}"
        VERBATIM)
endif()
