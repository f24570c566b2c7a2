# The commands that the documents give a user whose computer lacks the
# fixed path's drive, made from the pieces of the Windows path
# (input_path.cmake). A folder of the user's own, named for the drive's
# letter, becomes the drive, and the folders and the file go on the drive.
# The documents take each command from here, and without-drive.txt lists
# them, a line each after its system, for the tests that check a copy.
set(own_folder "%USERPROFILE%\\${POSNEG_DRIVE_LETTER}")
set(POSNEG_SUBST "subst ${POSNEG_DRIVE} \"${own_folder}\"")
set(startup "%APPDATA%\\Microsoft\\Windows\\Start Menu\\Programs\\Startup")
set(windows_commands
    POSNEG_MAKE_OWN_FOLDER "mkdir \"${own_folder}\""
    POSNEG_SUBST "${POSNEG_SUBST}"
    POSNEG_MAKE_FOLDERS "mkdir \"${POSNEG_FOLDER}\""
    POSNEG_OPEN_FILE "notepad \"${POSNEG_FOLDER}\\${POSNEG_FILE_NAME}\""
    POSNEG_AT_SIGN_IN "echo ${POSNEG_SUBST} > \"${startup}\\posneg-${POSNEG_DRIVE_LETTER}.bat\""
    POSNEG_REMOVE_DRIVE "subst ${POSNEG_DRIVE} /D")
# On Linux, WSL's mount of the drive, and on plain Linux a folder that the
# user owns.
set(linux_commands "")
if(NOT WIN32)
    set(linux_commands
        POSNEG_WSL_MOUNT "sudo mkdir -p ${POSNEG_WSL_DRIVE} && sudo mount -t drvfs ${POSNEG_DRIVE} ${POSNEG_WSL_DRIVE}"
        POSNEG_MAKE_LINUX_FOLDER "sudo install -d -o \"$USER\" ${POSNEG_LINUX_FOLDER}")
endif()

# Each command as a variable, and as roff writes it for the man page, a
# backslash \e and a minus \-.
set(listed "")
foreach(system IN ITEMS windows linux)
    set(commands ${${system}_commands})
    while(commands)
        list(POP_FRONT commands name command)
        set(${name} "${command}")
        string(REPLACE [[\]] [[\e]] roff "${command}")
        string(REPLACE "-" [[\-]] ${name}_ROFF "${roff}")
        string(APPEND listed "${system} ${command}\n")
    endwhile()
endforeach()
file(WRITE "${PROJECT_BINARY_DIR}/without-drive.txt" "${listed}")
