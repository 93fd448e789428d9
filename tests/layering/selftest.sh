#!/usr/bin/env bash
# The layering check against small trees: each case is one file with one include and
# whether the check must accept it.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cases=(
  # file                               include                                 ok
  "platform/db/A.cpp                   platform/text/Currency.h                yes"
  "platform/db/A.cpp                   components/login/Login.h                no"
  "platform/ui/A.h                     interfaces/ILogin.h                     no"
  "platform/print/A.cpp                common/print/Page.h                     no"
  "platform/db/A.cpp                   magazyn/core/Globals.h                  no"
  "interfaces/IA.h                     platform/db/Database.h                  yes"
  "interfaces/IA.h                     components/login/Login.h                no"
  "components/login/A.cpp              interfaces/ILogin.h                     yes"
  "components/login/A.cpp              common/checks/Nip.h                     no"
  "components/login/A.cpp              kasa/cash/Slip.h                        no"
  "common/checks/A.cpp                 components/login/Login.h                yes"
  "common/checks/A.cpp                 przelewy/schema/S.h                     no"
  "common/shell/A.cpp                  interfaces/ICompanyList.h               yes"
  "common/shell/A.cpp                  components/companies/CompanyList.h      no"
  "common/shell/A.cpp                  kasa/core/Globals.h                     no"
  "kasa/cash/A.cpp                     common/print/Page.h                     yes"
  "kasa/cash/A.cpp                     magazyn/core/Globals.h                  no"
  "przelewy/print/A.cpp                magazyn/print/P.h                       no"
  "magazyn/print/A.cpp                 magazyn/core/Globals.h                  yes"
  "magazyn/shell/main.cpp              magazyn/shell/frmMain.h                 yes"
  "magazyn/shell/tests/ATest.cpp       magazyn/shell/frmMain.h                 yes"
  "magazyn/sales/A.cpp                 magazyn/shell/frmMain.h                 no"
  "kasa/shell/main.cpp                 magazyn/shell/frmMain.h                 no"
  "bench/shell/b.cpp                   magazyn/shell/frmMain.h                 yes"
  "common/print/A.cpp                  magazyn/shell/frmMain.h                 no"
  "magazyn/sales/A.cpp                 <QString>                               yes"
  "platform/shell/A.cpp                platform/settings/SettingsStore.h       yes"
  "platform/shell/A.cpp                common/procedures/basMsg.h              no"
  "platform/shell/A.cpp                przelewy/core/Globals.h                 no"
  "common/procedures/A.cpp             platform/shell/OpenAddress.h            yes"
  "przelewy/shell/A.cpp                platform/shell/SingleInstance.h         yes"
  "przelewy/shell/A.cpp                przelewy/core/Globals.h                 yes"
  "przelewy/transfers/A.cpp            przelewy/core/Globals.h                 yes"
  "przelewy/core/A.cpp                 przelewy/transfers/T.h                  no"
  "przelewy/core/A.cpp                 przelewy/shell/frmglowna.h              no"
  "przelewy/core/tests/ATest.cpp       przelewy/schema/tests/support/S.h       yes"
  "przelewy/transfers/A.cpp            przelewy/shell/frmglowna.h              no"
  "przelewy/shell/A.cpp                kasa/cash/Slip.h                        no"
  "kasa/shell/A.cpp                    przelewy/core/Globals.h                 no"
  "magazyn/settlements/A.cpp           przelewy/core/Globals.h                 no"
)

failed=0
for c in "${cases[@]}"; do
  read -r file inc ok <<<"$c"
  rm -rf "${tmp:?}"/*
  mkdir -p "$tmp/$(dirname "$file")"
  case $inc in
    \<*) printf '#include %s\n' "$inc" >"$tmp/$file" ;;
    *) printf '// one include\n  #  include "%s"\n' "$inc" >"$tmp/$file" ;;
  esac
  if bash "$check" "$tmp" >/dev/null; then got=yes; else got=no; fi
  if [ "$got" != "$ok" ]; then
    echo "FAIL: $file including $inc: expected ok=$ok, got ok=$got"
    failed=1
  fi
done
exit $failed
