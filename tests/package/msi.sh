# shellcheck shell=bash
# The MSI that package.sh --msi makes, sourced by run.sh (which has made the certificates, the
# time-stamp authority, $work, fail and package):
#  1. its summary, properties, custom actions and upgrade rows, as msiinfo reads them; the
#     UpgradeCode the same for two versions and another for another code, the ProductCode new
#     for each version;
#  2. its signature verifies, and no longer does once a byte of the custom action is changed;
#  3. under Wine's msiexec, run as the batch files of deployment tools run it: an install (0,
#     the files in place, the list switched on, the program's exit code in the MSI log), an
#     upgrade to a newer version (one product left), an older version refused, an uninstall
#     (files and folders gone, the list kept); a list without the entry fails with 1603 and the
#     files are rolled back; a list held for a few seconds is installed once it is let go.

# msi_package NAME VERSION [CODE]: a signed, time-stamped MSI $work/msi/NAME.msi (its package
# folder and zip beside it), or fails.
msi_package() {
    local said
    said=$(package --code "${3:-TT}" --title "ソ表 基本英単語 1000" --out "$work/msi/$1" \
        --zip "$work/msi/$1.zip" \
        --msi "$work/msi/$1.msi" --msi-version "$2" --pkcs12 "$work/ca/publisher.p12" \
        --password-file "$work/ca/password.txt" --timestamp "$timestamp_url" \
        --ca "$work/ca/ca.pem" 2>&1) || fail "package.sh made no MSI $1: $said"
}

# msi_value MSI TABLE KEY COLUMN: the value of COLUMN (from 1) in the row whose first field is
# KEY, as msiinfo exports it.
msi_value() {
    msiinfo export "$1" "$2" | awk -F'\t' -v key="$3" -v column="$4" \
        'NR > 3 && $1 == key { sub(/\r$/, "", $column); print $column }'
}

# expect_equal WHAT ACTUAL EXPECTED
expect_equal() {
    [ "$2" = "$3" ] || fail "$1 is \"$2\", not \"$3\""
}

check_msi_tables() {
    local msi=$work/msi/tt-1.0.0.msi newer=$work/msi/tt-1.1.0.msi summary
    summary=$(msiinfo suminfo "$msi")
    grep -qx "Template: Intel;1041" <<<"$summary" || fail "the MSI's summary: $summary"
    grep -qx "Subject: Orvandale learning file TT" <<<"$summary" ||
        fail "the MSI's summary has no subject naming the learning file: $summary"
    expect_equal "the MSI's code page" "$(msiinfo export "$msi" _ForceCodepage | sed -n 3p |
        cut -f1)" 932
    expect_equal "ALLUSERS" "$(msi_value "$msi" Property ALLUSERS 2)" 1
    expect_equal "ARPNOMODIFY" "$(msi_value "$msi" Property ARPNOMODIFY 2)" 1
    expect_equal "ProductName" "$(msi_value "$msi" Property ProductName 2)" \
        "Orvandale 学習ファイル「ソ表 基本英単語 1000」(TT)"
    expect_equal "ProductVersion" "$(msi_value "$msi" Property ProductVersion 2)" 1.0.0
    expect_equal "Manufacturer" "$(msi_value "$msi" Property Manufacturer 2)" Orvandale
    [[ $(msi_value "$msi" Property SecureCustomProperties 2) == *";ORVANDALEDIR;ORVANDALELOG" ]] ||
        fail "ORVANDALEDIR and ORVANDALELOG are not secured"
    # The name is stored in code page 932, which Windows reads it in.
    python3 -c 'import sys; sys.exit("学習ファイル「ソ表".encode("cp932") not in open(sys.argv[1], "rb").read())' \
        "$msi" || fail "the MSI does not hold the product name in code page 932"

    local upgrade product
    upgrade=$(msi_value "$msi" Property UpgradeCode 2)
    product=$(msi_value "$msi" Property ProductCode 2)
    expect_equal "the newer version's UpgradeCode" "$(msi_value "$newer" Property UpgradeCode 2)" \
        "$upgrade"
    [ "$(msi_value "$newer" Property ProductCode 2)" != "$product" ] ||
        fail "both versions have the ProductCode $product"
    [ "$(msi_value "$work/msi/dt-1.0.0.msi" Property UpgradeCode 2)" != "$upgrade" ] ||
        fail "the learning files TT and DT have the same UpgradeCode"
    # A newer version is found and replaces this one, an older one is refused.
    expect_equal "the upgrade rows" "$(msiinfo export "$msi" Upgrade | tail -n +4 | tr -d '\r' |
        sort)" "$(printf '%s\t\t1.0.0\t\t1\t\tWIX_UPGRADE_DETECTED\n%s\t1.0.0\t\t\t2\t\tWIX_DOWNGRADE_DETECTED' \
        "$upgrade" "$upgrade")"
    expect_equal "the installed files" "$(msiinfo export "$msi" File | tail -n +4 | cut -f3 |
        sort | tr '\n' ' ')" "DBF_TT.txt Orvandale_FileInstaller.exe "
    # Exporting the Binary table also writes its streams to Binary/ in the current folder.
    expect_equal "the Binary table" "$(cd "$work" && msiinfo export "$msi" Binary |
        tail -n +4 | cut -f1)" RunInstallerDll
    expect_equal "the downgrade condition" "$(msi_value "$msi" LaunchCondition \
        'NOT WIX_DOWNGRADE_DETECTED' 2)" "この学習ファイルの新しい版がインストールされています。"

    # The custom action: a DLL (1), deferred (0x400), not impersonating (0x800); its data set
    # by a plain property action (51) from the installed program and the two properties; both
    # after the files are in place and before the script ends, and not on an uninstall.
    expect_equal "RunInstaller's type" "$(msi_value "$msi" CustomAction RunInstaller 2)" 3073
    expect_equal "RunInstaller's DLL" "$(msi_value "$msi" CustomAction RunInstaller 3)" \
        RunInstallerDll
    expect_equal "RunInstaller's entry" "$(msi_value "$msi" CustomAction RunInstaller 4)" \
        RunInstaller
    local action
    for action in SetRunInstallerData SetDefaultLog; do
        expect_equal "$action's type" "$(msi_value "$msi" CustomAction "$action" 2)" 51
    done
    expect_equal "SetRunInstallerData's value" \
        "$(msi_value "$msi" CustomAction SetRunInstallerData 4)" \
        "[#Program]|[ORVANDALEDIR]|[ORVANDALELOG]"
    local sequence files finalize
    files=$(msi_value "$msi" InstallExecuteSequence InstallFiles 3)
    finalize=$(msi_value "$msi" InstallExecuteSequence InstallFinalize 3)
    for action in SetRunInstallerData RunInstaller; do
        sequence=$(msi_value "$msi" InstallExecuteSequence "$action" 3)
        [ -n "$sequence" ] && [ "$sequence" -gt "$files" ] && [ "$sequence" -lt "$finalize" ] ||
            fail "$action is at \"$sequence\" in the sequence, not between $files and $finalize"
        expect_equal "$action's condition" "$(msi_value "$msi" InstallExecuteSequence "$action" 2)" \
            "NOT REMOVE"
    done
}

check_msi_signature() {
    local msi=$work/msi/tt-1.0.0.msi changed=$work/msi/changed.msi
    check_signature "$msi" "Orvandale Test Publisher"
    # The program was signed before it went into the zip and the MSI: both hold the signed one.
    local program=$work/msi/tt-1.0.0/Orvandale_FileInstaller.exe inside=$work/msi/inside
    check_signature "$program" "Orvandale Test Publisher"
    mkdir -p "$inside/zip" "$inside/msi"
    python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
        "$work/msi/tt-1.0.0.zip" "$inside/zip"
    cmp -s "$program" "$inside/zip/Orvandale_FileInstaller.exe" ||
        fail "the zip does not hold the signed program"
    msiextract -C "$inside/msi" "$msi" >/dev/null
    cmp -s "$program" "$inside/msi/Program Files/Orvandale Learning Files/TT/Orvandale_FileInstaller.exe" ||
        fail "the MSI does not hold the signed program"
    # A byte of the custom action's DLL, in the Binary table's stream.
    python3 - "$msi" "$changed" <<'PYTHON' || fail "the custom action's text is not in the MSI"
import sys
data = bytearray(open(sys.argv[1], "rb").read())
at = data.index("Orvandale_FileInstaller: ".encode("utf-16-le"))
data[at] ^= 0x20
open(sys.argv[2], "wb").write(data)
PYTHON
    if osslsigncode verify -in "$changed" -CAfile "$work/ca/ca.pem" \
        -TSA-CAfile "$work/ca/ca.pem" >/dev/null 2>&1; then
        fail "an MSI with a changed byte still verifies"
    fi
}

# The MSI refusals of package.sh, as expect_refusal checks them; and its usage, which --help
# prints and a refusal points to.
check_msi_refusals() {
    local here=$work/refusals out=$work/refusals/new said
    said=$(package --help) || fail "package.sh --help failed"
    [[ $said == *"--msi FILE --msi-version X.Y.Z"* && $said == *"--pin-file FILE"* &&
        $said != *"set -euo"* ]] || fail "package.sh --help printed: $(head -5 <<<"$said")"
    local basics=(--code TT --title "基本英単語" --out "$out")
    expect_refusal 'No --msi-version' "${basics[@]}" --msi "$here/new.msi"
    expect_refusal '--msi-version goes with --msi.' "${basics[@]}" --msi-version 1.0.0
    local version
    for version in 1.0 1.0.0.0 256.0.0 1.256.0 1.0.65536 01.0.0 1.x.0 -1.0.0; do
        expect_refusal "is not X.Y.Z" "${basics[@]}" --msi "$here/new.msi" --msi-version "$version"
    done
    echo "an older MSI" >"$here/old.msi"
    expect_refusal 'The MSI "'"$here/old.msi"'" exists already.' "${basics[@]}" \
        --msi "$here/old.msi" --msi-version 1.0.0
    expect_refusal 'The MSI cannot be inside the package folder.' "${basics[@]}" \
        --msi "$out/package.msi" --msi-version 1.0.0
    expect_refusal 'The MSI and the zip cannot be one file.' "${basics[@]}" \
        --msi "$here/new.zip" --zip "$here/new.zip" --msi-version 1.0.0
    expect_refusal 'holds a tab' --code TT --title $'基本\t英単語' --out "$out" \
        --msi "$here/new.msi" --msi-version 1.0.0
    # A signing that fails leaves no MSI either.
    expect_refusal 'Signing failed; no package was made.' "${basics[@]}" \
        --msi "$here/new.msi" --msi-version 1.0.0 \
        --pkcs12 "$work/ca/publisher.p12" --password-file "$work/wrong-password.txt"
    expect_refusal 'The signed program does not verify; no package was made.' "${basics[@]}" \
        --msi "$here/new.msi" --msi-version 1.0.0 \
        --pkcs12 "$work/ca/publisher.p12" --password-file "$work/ca/password.txt"
}

# Orvandale for the MSI's installs: its folder (ORVANDALEDIR) and a list of DT and TT.
msi_drive=$WINEPREFIX/drive_c
msi_test=$msi_drive/orvandale-msi-test
msi_list=$msi_test/data/FileInfo/FileInfo_PC.txt
msi_folder="$msi_drive/Program Files (x86)/Orvandale Learning Files"
# A folder with a space, which the msiexec command line and the program's quote.
msi_host='C:\orvandale-msi-test\Orvandale App'
list_off=$'DT\r\nVersion\r\n3\r\nOnOff\r\nOFF\r\nTT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n'
list_on=$'DT\r\nVersion\r\n3\r\nOnOff\r\nOFF\r\nTT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n'

# prepare_orvandale LIST: a fresh Orvandale whose list holds LIST.
prepare_orvandale() {
    rm -rf "$msi_test"
    mkdir -p "$msi_test/Orvandale App" "$msi_test/data/FileInfo" "$msi_test/logs"
    printf 'C:\\orvandale-msi-test\\data\r\n' >"$msi_test/Orvandale App/UserDirectory.txt"
    printf '%s' "$1" >"$msi_list"
}

# run_msiexec NAME ARGUMENT...: runs msiexec ARGUMENT... /qn with a verbose log $work/msi/NAME.log,
# from a batch file as deployment tools do, and prints its whole exit code (Wine's own exit
# status is the code modulo 256).
run_msiexec() {
    local name=$1 batch=$work/msi/$1.bat output
    shift
    printf '@echo off\r\nstart "" /wait msiexec %s /qn /l*v "%s"\r\necho exit code %%ERRORLEVEL%%\r\n' \
        "$*" "$(windows_path "$work/msi/$name.log")" >"$batch"
    output=$(run_wine 300 cmd /c "$(windows_path "$batch")" 2>/dev/null | tr -d '\r') || true
    sed -n 's/^exit code //p' <<<"$output"
}

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# is_registered PRODUCTCODE: Programs and Features lists the product.
is_registered() {
    run_wine 60 reg query "$uninstall_key\\$1" >/dev/null 2>&1
}

# registered_value PRODUCTCODE NAME: what Programs and Features shows of the product, as UTF-8
# (reg writes code page 932 in a Japanese locale).
registered_value() {
    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 run_wine 60 reg query "$uninstall_key\\$1" /v "$2" \
        2>/dev/null | iconv -f CP932 -t UTF-8 | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

product_code() {
    msi_value "$work/msi/$1.msi" Property ProductCode 2
}

# expect_in_log NAME TEXT: the MSI log NAME.log has a line holding TEXT.
expect_in_log() {
    grep -qF -- "$2" "$work/msi/$1.log" ||
        fail "the MSI log $1.log has no line \"$2\": $(grep 'Orvandale_FileInstaller:' \
            "$work/msi/$1.log" | head -5)"
}

# expect_installed_files WHAT PACKAGE: the program and the marker of the package folder PACKAGE
# (the MSI's own) are in place after WHAT.
expect_installed_files() {
    local file
    for file in Orvandale_FileInstaller.exe DBF_TT.txt; do
        cmp -s "$work/msi/$2/$file" "$msi_folder/TT/$file" ||
            fail "after $1, $2's $file is not in place in $msi_folder/TT"
    done
}

# expect_list WHAT CONTENT: the list holds CONTENT, byte for byte, after WHAT.
expect_list() {
    printf '%s' "$2" | cmp -s - "$msi_list" ||
        fail "after $1 the list is: $(od -c "$msi_list" | head -4)"
}

check_msi_install_upgrade_uninstall() {
    local old new code
    old=$(product_code tt-1.0.0)
    new=$(product_code tt-1.1.0)
    prepare_orvandale "$list_off"
    code=$(run_msiexec install /i "$(windows_path "$work/msi/tt-1.0.0.msi")" ORVANDALEDIR=\"$msi_host\")
    expect_equal "the install's exit code" "$code" 0
    expect_installed_files "the install" tt-1.0.0
    expect_list "the install" "$list_on"
    expect_in_log install "Orvandale_FileInstaller: exit code 0: installed"
    expect_equal "the name in Programs and Features" "$(registered_value "$old" DisplayName)" \
        "Orvandale 学習ファイル「ソ表 基本英単語 1000」(TT)"
    expect_equal "the publisher in Programs and Features" "$(registered_value "$old" Publisher)" \
        Orvandale
    expect_equal "NoModify" "$(registered_value "$old" NoModify)" 0x1
    grep -q "Exit code 0: installed" "$msi_folder/TT/install.log" 2>/dev/null ||
        fail "the program's log beside it does not say it installed"

    code=$(run_msiexec upgrade /i "$(windows_path "$work/msi/tt-1.1.0.msi")" ORVANDALEDIR=\"$msi_host\")
    expect_equal "the upgrade's exit code" "$code" 0
    is_registered "$new" || fail "the newer product $new is not registered after the upgrade"
    ! is_registered "$old" || fail "the older product $old is still registered after the upgrade"
    expect_installed_files "the upgrade" tt-1.1.0
    expect_in_log upgrade "Orvandale_FileInstaller: exit code 0: installed"

    code=$(run_msiexec downgrade /i "$(windows_path "$work/msi/tt-1.0.0.msi")" ORVANDALEDIR=\"$msi_host\")
    expect_equal "the older version's exit code" "$code" 1603
    ! is_registered "$old" || fail "the older product $old was installed over the newer one"
    is_registered "$new" || fail "refusing the older product removed the newer one"
    ! grep -q 'Orvandale_FileInstaller:' "$work/msi/downgrade.log" ||
        fail "the refused older version ran the program"

    code=$(run_msiexec uninstall /x "$new")
    expect_equal "the uninstall's exit code" "$code" 0
    ! is_registered "$new" || fail "the product $new is still registered after the uninstall"
    [ ! -e "$msi_folder" ] || fail "the uninstall left $(find "$msi_folder" | head -5)"
    expect_list "the uninstall" "$list_on"
}

check_msi_failure_rolls_back() {
    local list=$'DT\r\nVersion\r\n3\r\nOnOff\r\nOFF\r\n' code
    prepare_orvandale "$list"
    code=$(run_msiexec failed /i "$(windows_path "$work/msi/tt-1.0.0.msi")" ORVANDALEDIR=\"$msi_host\" \
        "ORVANDALELOG=C:\\orvandale-msi-test\\logs\\failed.log")
    expect_equal "the exit code of an install on a list without TT" "$code" 1603
    expect_in_log failed "Orvandale_FileInstaller: exit code 6: the list refused"
    [ ! -e "$msi_folder" ] || fail "the failed install left $(find "$msi_folder" | head -5)"
    ! is_registered "$(product_code tt-1.0.0)" || fail "the failed install is registered"
    expect_list "the failed install" "$list"
    grep -q "Exit code 6: the list refused" "$msi_test/logs/failed.log" 2>/dev/null ||
        fail "the program did not log to the file ORVANDALELOG names"
    grep 'Orvandale_FileInstaller:' "$work/msi/failed.log" >"$work/msi/failed-lines.txt" || true
}

# A list held for 8 s: the program's own wait (5 s) runs out, the custom action tries again.
check_msi_busy_list() {
    local holder=$PWD/build/windows-x86/tests/package/list_holder.exe held=$work/msi/held.txt code
    prepare_orvandale "$list_off"
    : >"$held"
    run_wine 60 "$holder" "$(windows_path "$msi_list")" 8 >"$held" &
    local holder_pid=$!
    wait_for_output "$held" "$holder_pid" || fail "list_holder.exe did not hold the list"
    code=$(run_msiexec busy /i "$(windows_path "$work/msi/tt-1.0.0.msi")" ORVANDALEDIR=\"$msi_host\")
    wait "$holder_pid" || fail "list_holder.exe failed"
    expect_equal "the exit code of an install on a list held for 8 s" "$code" 0
    expect_in_log busy "exit code 1618: busy, another program holds the list or UserDirectory.txt"
    expect_in_log busy "Orvandale_FileInstaller: exit code 0: installed"
    expect_list "the install on a busy list" "$list_on"
    code=$(run_msiexec busy-uninstall /x "$(product_code tt-1.0.0)")
    expect_equal "the uninstall's exit code" "$code" 0
}

# The MSIs the checks use: two versions of TT and one of DT.
make_msi_packages() {
    mkdir -p "$work/msi"
    msi_package tt-1.0.0 1.0.0
    msi_package tt-1.1.0 1.1.0
    msi_package dt-1.0.0 1.0.0 DT
}

# A run that failed half way may have left the test's products installed in the prefix; the
# same version installed again would only be repaired.
forget_msi_products() {
    local name product
    for name in tt-1.0.0 tt-1.1.0; do
        product=$(product_code "$name")
        if is_registered "$product"; then
            run_msiexec "forget-$name" /x "$product" >/dev/null
        fi
    done
}

check_msi_under_wine() {
    [ -f "$work/msi/tt-1.0.0.msi" ] && [ -f "$work/msi/tt-1.1.0.msi" ] || return 0
    add_exit_trap "rm -rf '$msi_test'"
    forget_msi_products
    check_msi_install_upgrade_uninstall
    check_msi_failure_rolls_back
    check_msi_busy_list
}
