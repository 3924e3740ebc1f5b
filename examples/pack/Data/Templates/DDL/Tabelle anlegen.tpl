-- Neue Tabelle mit Primärschlüssel
create table [Name]
( id        number(10)     not null
, name      varchar2(100)  not null
, angelegt  date           default sysdate
, constraint [Name]_pk primary key (id)
);
