#!/usr/bin/python3
"""Writes the dBASE tables the reader's tests read, with Debian's python3-dbf.

Run from anywhere: /usr/bin/python3 write_tables.py
The files are committed beside this script; run it again only to change them.
write_table() and mazovia() also serve the scripts of other folders' test files.
"""
import datetime
import os
import shutil

import dbf

HERE = os.path.dirname(os.path.abspath(__file__))

# Mazovia puts the Polish letters where CP437 has other characters: write those.
MAZOVIA = {'Ą': 0x8F, 'Ć': 0x95, 'Ę': 0x90, 'Ł': 0x9C, 'Ń': 0xA5, 'Ó': 0xA3, 'Ś': 0x98, 'Ź': 0xA0,
           'Ż': 0xA1, 'ą': 0x86, 'ć': 0x8D, 'ę': 0x91, 'ł': 0x92, 'ń': 0xA4, 'ó': 0xA2, 'ś': 0x9E,
           'ź': 0xA6, 'ż': 0xA7}


def mazovia(value):
    """The text whose CP437 bytes are its Mazovia bytes (other values as they are)."""
    if not isinstance(value, str):
        return value
    return ''.join(bytes([MAZOVIA[c]]).decode('cp437') if c in MAZOVIA else c for c in value)


def write_table(path, spec, rows, codepage='cp852', deleted=(), language=None):
    """A dBASE III table at path (replaced), the records of `deleted` marked deleted and,
    when given, another language byte (offset 29) than the code page's."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    base = os.path.splitext(path)[0]
    for ext in ('.dbf', '.dbt', '.DBF', '.DBT'):
        if os.path.exists(base + ext):
            os.remove(base + ext)
    t = dbf.Table(path, spec, codepage=codepage, dbf_type='db3')
    t.open(dbf.READ_WRITE)
    for row in rows:
        t.append(row)
    for i in deleted:
        dbf.delete(t[i])
    t.close()
    if language is not None:
        patch(path, 29, language)
    return path


def patch(path, offset, value):
    with open(path, 'r+b') as f:
        f.seek(offset)
        f.write(bytes([value]))


def main():
    def path(name):
        return os.path.join(HERE, name)

    # Every type, a blank record and a deleted one; CP852 under its own language byte (0x1F).
    write_table(path('typy.dbf'), 'nazwa C(12); ilosc N(12,3); cena F(14,4); data D; jest L; opis M',
                [('łącki', 12.345, -1.5, datetime.date(2024, 2, 29), True, 'notatka'),
                 ('usunięty', 1, 1, datetime.date(2000, 1, 1), True, ''),
                 (),
                 ('wcięty', 0, 0.0001, datetime.date(1999, 12, 31), False, '')],
                deleted=[1])

    # The same text under language byte 0, as DOS programs left it.
    write_table(path('cp852_0.dbf'), 'nazwa C(12)', [('łącki',)], language=0x00)

    # Mazovia (0x69) and Windows-1250 (0xC8).
    write_table(path('mazowia.dbf'), 'nazwa C(12)', [(mazovia('Łódź'),)], 'cp437', language=0x69)
    write_table(path('win1250.dbf'), 'nazwa C(12)', [('Łódź',)], 'cp1250')

    # Upper-case file name.
    write_table(path('WIELKIE.DBF'), 'indeks C(5)', [('A1',)])

    # Versions: dBASE IV with memo is read, Visual FoxPro is not.
    shutil.copyfile(path('cp852_0.dbf'), path('wersja8b.dbf'))
    patch(path('wersja8b.dbf'), 0, 0x8B)
    shutil.copyfile(path('cp852_0.dbf'), path('foxpro.dbf'))
    patch(path('foxpro.dbf'), 0, 0x30)

    # A copy cut short inside its last record.
    with open(path('typy.dbf'), 'rb') as f:
        whole = f.read()
    with open(path('obciety.dbf'), 'wb') as f:
        f.write(whole[:-30])


if __name__ == '__main__':
    main()
