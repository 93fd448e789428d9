#!/usr/bin/python3
"""Writes the data files of the old DOS warehouse program that the import's tests read,
with Debian's python3-dbf.

    /usr/bin/python3 write_dos_files.py            the test folders beside this script
    /usr/bin/python3 write_dos_files.py --bench FOLDER COUNT
                                                   lokale.dbf and tow01.dbf of COUNT goods

The test folders are committed; run the script again only to change them.
"""
import datetime
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# the table writer of the reader's test files (no bytecode left beside it)
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', '..', 'platform', 'dbase', 'tests', 'data'))
from write_tables import mazovia, write_table  # noqa: E402


def write(folder, name, spec, rows, codepage='cp852', deleted=(), language=None):
    return write_table(os.path.join(folder, name), spec, rows, codepage, deleted, language)


GOODS = ('indeks C(35); nazwa C(40); miara C(12); ilosc N(12,3); sww C(20); minimum N(10,2); '
         'cena_sprz N(12,2); cena_sp_br N(12,2); cena_zak N(12,3); vat C(3)')
POINTS = 'nr_pktu N(3,0); nzw_punktu C(30)'
SUPPLIERS = 'dostawca C(60); adres C(60); telefon C(45); nip_pesel C(25)'
BUYERS = 'odbiorca C(60); adres1 C(60); telefon C(20); nip_pesel C(20); nr_zezwol C(20)'
BUYERS_OLD = 'nazwa1 C(50); nazwa2 C(110); adres C(60); telefon C(20); nip_pesel C(20); nr_zezwol C(20)'


def test_folders():
    dos = os.path.join(HERE, 'dos')
    shutil.rmtree(dos, ignore_errors=True)
    d = datetime.date
    # Upper-case names; warehouse 3 has no goods file, 5 a goods file without rates.
    write(dos, 'LOKALE.DBF', POINTS,
          [(7, 'Sklep Łódź'), (8, 'Usunięty'), (10, 'Hurtownia'), (3, 'Filia'), (5, 'Stary')], deleted=[1])
    write(dos, 'TOW07.DBF', GOODS + '; data_we D', [
        ('A1', 'Śrubokręt płaski', 'szt', 5, 'SWW-1', 2, 15, 18.3, 10, '22', d(2001, 5, 15)),
        ('A2', 'Zwolniony', 'kg', 1.5, '', None, 10, 10, 10, 'zw', None),
        ('A3', 'Siedem', 'l', 2, '', 1, 12, 12.84, 12.345, '7', d(2002, 1, 2)),
        ('A4', 'Bez stawki', 'szt', 1, '', 0, 1, 1, 1, None, None),
        ('a1', 'Drugi raz małymi', 'szt', 9, '', 0, 99, 99, 99, '22', None),
        ('ŁÓDŹ-1', 'Już jest w innym magazynie', 'szt', 1, '', 0, 1, 1, 1, '22', None),
        ("O'BRIEN", 'Z apostrofem', 'szt', 1, '', 0, 1, 1, 1, '22', None),
        ('', 'Bez indeksu', 'szt', 1, '', 0, 1, 1, 1, '22', None),
        ('X' * 31, 'Za długi indeks', 'szt', 1, '', 0, 1, 1, 1, '22', None),
        ('A10', 'Za długa stawka', 'szt', 1, '', 0, 1, 1, 1, '220', None),
        ('A11', 'Nazwa dłuższa niż trzydzieści znaków', 'opakowanie12', 1, '1234567890123456789',
         0, 1, 1, 1, '22', None),
        ('DEL', 'Usunięty', 'szt', 1, '', 0, 1, 1, 1, '22', None),
        ('A13', None, None, None, None, None, None, None, None, '22', None),
    ], deleted=[11])
    # No purchase date; the purchase price as text.
    write(dos, 'tow10.dbf', GOODS.replace('cena_zak N(12,3)', 'cena_zak C(12)'), [
        ('B1', 'Towar B', 'szt', 3, '', 0, 5, 6.1, '10,00', '22'),
    ])
    write(dos, 'tow05.dbf', 'indeks C(20); nazwa C(40)', [('C1', 'Bez stawek')])
    write(dos, 'zaopat.dbf', SUPPLIERS, [
        ('Hurt-Pol Sp. z o.o.', 'ul. Długa 5, 31-000 Kraków', '12 345 67 89', '676-000-00-00'),
        (None, 'ul. Krótka 1, 31-001 Kraków', None, None),
        ('Przedsiębiorstwo Handlowo-Usługowe Zbyt i Zaopatrzenie', 'ul. Zła 1 Gdańsk 80-000',
         '58 111 11 11 wewnętrzny 123, fax 58 222 22', '1234567890123456789012345'),
        ('Ostatni', 'Sopot 81-000', None, None),
    ], language=0x00)
    write(dos, 'kupcy.dbf', BUYERS, [
        ('Sklep Ąę', 'ul. Polna 2, 00-950 Warszawa', '22 111', None, 'ZEZW/1234567890123'),
        (None, 'Gdynia', None, '123', None),
    ])

    # Buyers in the older layout, in Mazovia, after an empty suppliers file.
    dos2 = os.path.join(HERE, 'dos2')
    shutil.rmtree(dos2, ignore_errors=True)
    write(dos2, 'lokale.dbf', POINTS, [(1, 'Jedyny')])
    write(dos2, 'zaopat.dbf', SUPPLIERS, [])
    write(dos2, 'KUPCY.DBF', BUYERS_OLD, [
        tuple(mazovia(v) for v in ('Łódź Handel', 'Druga linia ' + 'n' * 93, 'ul. Łąkowa 3, 90-001 Łódź',
                                   '42 000', '7250000000', 'Z1')),
    ], codepage='cp437', language=0x69)

    # No DOS warehouse at all, and a points file cut short.
    empty = os.path.join(HERE, 'dos_pusty')
    shutil.rmtree(empty, ignore_errors=True)
    write(empty, 'lokale.dbf', POINTS, [])
    bad = os.path.join(HERE, 'dos_zly')
    shutil.rmtree(bad, ignore_errors=True)
    path = write(bad, 'lokale.dbf', POINTS, [(1, 'Jeden'), (2, 'Dwa')])
    with open(path, 'rb') as f:
        whole = f.read()
    with open(path, 'wb') as f:
        f.write(whole[:-20])


def bench(folder, count):
    write(folder, 'lokale.dbf', POINTS, [(1, 'Magazyn')])
    rows = []
    for i in range(count):
        rows.append(('D%06d' % i, 'Towar z DOS numer %d' % i, 'szt', i % 100, 'SWW', 1, 10 + i % 7,
                     12.3 + i % 7, 8.5 + i % 5, ('22', '7', 'zw')[i % 3], datetime.date(2001, 1, 1 + i % 28)))
    write(folder, 'tow01.dbf', GOODS + '; data_we D', rows)


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == '--bench':
        bench(sys.argv[2], int(sys.argv[3]))
    else:
        test_folders()
