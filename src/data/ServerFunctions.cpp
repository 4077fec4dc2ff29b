/*
 * Holds the PostgreSQL functions and operators that give on a server the results the data file's
 * SQLite functions give. The families are text and number conversions, cutting text by characters,
 * date parts and SQLite's date functions, picture formatting, joining numbers to text, and the
 * data check's rounding and suspect tests. Each family is one raw SQL script. statementsOf cuts a
 * script into single statements, and statements() joins every script's statements in a fixed
 * order, with the helpers first. Most names come in text, bigint and double precision forms, so
 * the server picks one by the argument's type.
 */
#include "data/ServerFunctions.h"

namespace {

// Helpers first: the plain text of a double as SqlFunctions gives it (15 significant digits,
// no ".0"; a double's cast to numeric keeps 15), an ISO date text as a timestamp (NULL
// unless the whole text is a real date and time), and BASIC's whole number of a double
// (halves to even, the binary error absorbed).
constexpr const char* Helpers = R"sql(
create or replace function shop_plain(x double precision) returns text
language sql immutable as $$ select trim_scale(x::numeric)::text $$;

create or replace function shop_date(t text) returns timestamp
language plpgsql immutable as $$
declare
    parts text[];
begin
    parts := regexp_match(t, '^([0-9]{4})-([0-9]{2})-([0-9]{2})(?:[ T]([0-9]{2}):([0-9]{2})(?::([0-9]{2})(\.[0-9]+)?)?)?$');
    if parts is null or coalesce(parts[4]::int, 0) > 23 or coalesce(parts[5]::int, 0) > 59
       or coalesce(parts[6]::int, 0) > 59 then
        return null;
    end if;
    return make_timestamp(parts[1]::int, parts[2]::int, parts[3]::int,
                          coalesce(parts[4]::int, 0), coalesce(parts[5]::int, 0),
                          coalesce(parts[6]::int, 0) + coalesce(('0' || parts[7])::numeric(4,3), 0));
exception when others then
    return null;
end $$;

create or replace function shop_whole(x double precision) returns bigint
language plpgsql immutable as $$
declare
    n numeric := x::numeric;
    r numeric;
begin
    if abs(n - trunc(n)) = 0.5 then
        r := trunc(n) + case when mod(trunc(n), 2) <> 0 then sign(n) else 0 end;
    else
        r := round(n);
    end if;
    if abs(r) > 9.2e18 then
        raise exception 'Overflow';
    end if;
    return r::bigint;
end $$;

create or replace function shop_number(t text) returns double precision
language plpgsql immutable as $$
declare
    x double precision;
begin
    x := t::double precision;
    return case when x in ('NaN', 'Infinity', '-Infinity') then null else x end;
exception when others then
    return null;
end $$;

create or replace function shop_count(x double precision) returns bigint
language plpgsql immutable as $$
declare
    n bigint := shop_whole(x);
begin
    if n < 0 then
        raise exception 'Invalid procedure call or argument';
    end if;
    return n;
end $$;
)sql";

// month, year and day of a text go through shop_date, so each gives NULL unless the whole text is
// a date, with or without a time: extract of a NULL timestamp is NULL, and the int cast keeps it.
// A month of 13, or a day past its month's end, passes shop_date's pattern but makes
// make_timestamp raise, and shop_date's handler turns that into NULL. An hour of 24 or a minute of
// 60 is refused before that. Only a text argument is declared. Being language sql, each body is
// checked when created, so Helpers must run first.
constexpr const char* DateParts = R"sql(
create or replace function month(t text) returns int
language sql immutable as $$ select extract(month from shop_date(t))::int $$;
create or replace function year(t text) returns int
language sql immutable as $$ select extract(year from shop_date(t))::int $$;
create or replace function day(t text) returns int
language sql immutable as $$ select extract(day from shop_date(t))::int $$;
)sql";

// SQLite's own date functions in the forms the statements use: strftime with %Y, %m, %d,
// %H, %M and %S, and date() of a date text, alone or at the start of its month; NULL for
// anything else, as SQLite gives.
constexpr const char* EngineDates = R"sql(
create or replace function shop_strftime(f text, t text) returns text
language sql immutable as $$
    select replace(replace(replace(replace(replace(replace(replace(f,
        '%Y', to_char(d, 'YYYY')), '%m', to_char(d, 'MM')), '%d', to_char(d, 'DD')),
        '%H', to_char(d, 'HH24')), '%M', to_char(d, 'MI')), '%S', to_char(d, 'SS')), '%%', '%')
    from (select shop_date(t) as d) parsed where d is not null
$$;
create or replace function shop_date_text(t text) returns text
language sql immutable as $$ select to_char(shop_date(t), 'YYYY-MM-DD') $$;
create or replace function shop_date_text(t text, modifier text) returns text
language sql immutable as $$
    select case when lower(modifier) = 'start of month'
                then to_char(date_trunc('month', shop_date(t)), 'YYYY-MM-DD') end
$$;
)sql";

constexpr const char* Conversions = R"sql(
create or replace function cstr(v text) returns text
language sql immutable as $$ select v $$;
create or replace function cstr(v bigint) returns text
language sql immutable as $$ select v::text $$;
create or replace function cstr(v double precision) returns text
language sql immutable as $$ select shop_plain(v) $$;

create or replace function cint(v bigint) returns bigint
language sql immutable as $$ select v $$;
create or replace function cint(v double precision) returns bigint
language sql immutable as $$ select shop_whole(v) $$;
create or replace function cint(v text) returns bigint
language plpgsql immutable as $$
declare
    x double precision := shop_number(v);
begin
    if v is null then
        return null;
    end if;
    if x is null then
        raise exception 'Type mismatch';
    end if;
    return shop_whole(x);
end $$;

create or replace function val(v bigint) returns bigint
language sql immutable as $$ select coalesce(v, 0) $$;
create or replace function val(v double precision) returns double precision
language sql immutable as $$ select coalesce(v, 0) $$;
create or replace function val(v text) returns double precision
language sql immutable as $$
    select coalesce(shop_number((regexp_match(v,
        '^[ \t]*([-+]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][-+]?[0-9]+)?)'))[1]), 0)
$$;
)sql";

// Cut by characters, as the server counts them in a UTF-8 database.
constexpr const char* Texts = R"sql(
create or replace function shop_left(v text, n double precision) returns text
language sql immutable as $$ select left(v, shop_count(n)::int) $$;
create or replace function shop_left(v double precision, n double precision) returns text
language sql immutable as $$ select shop_left(shop_plain(v), n) $$;
create or replace function shop_left(v bigint, n double precision) returns text
language sql immutable as $$ select shop_left(v::text, n) $$;
create or replace function shop_right(v text, n double precision) returns text
language sql immutable as $$ select right(v, shop_count(n)::int) $$;
create or replace function shop_right(v double precision, n double precision) returns text
language sql immutable as $$ select shop_right(shop_plain(v), n) $$;
create or replace function shop_right(v bigint, n double precision) returns text
language sql immutable as $$ select shop_right(v::text, n) $$;

create or replace function len(v text) returns bigint
language sql immutable as $$ select char_length(v) $$;
create or replace function len(v double precision) returns bigint
language sql immutable as $$ select char_length(shop_plain(v)) $$;
create or replace function len(v bigint) returns bigint
language sql immutable as $$ select char_length(v::text) $$;

create or replace function ucase(v text) returns text
language sql immutable as $$ select upper(v collate "und-x-icu") $$;
create or replace function ucase(v double precision) returns text
language sql immutable as $$ select shop_plain(v) $$;
create or replace function ucase(v bigint) returns text
language sql immutable as $$ select v::text $$;
create or replace function lcase(v text) returns text
language sql immutable as $$ select lower(v collate "und-x-icu") $$;
create or replace function lcase(v double precision) returns text
language sql immutable as $$ select shop_plain(v) $$;
create or replace function lcase(v bigint) returns text
language sql immutable as $$ select v::text $$;
)sql";

// FormatPattern's pictures: 0, #, "," and "." for numbers (halves away from zero); d, m,
// y, h, n, s and AM/PM for dates; quoted and escaped characters pass through.
constexpr const char* Format = R"sql(
create or replace function shop_pad(n int, width int) returns text
language sql immutable as $$ select lpad(n::text, greatest(width, char_length(n::text)), '0') $$;

create or replace function shop_format_number(x double precision, chars text[], lit boolean[])
returns text language plpgsql immutable as $$
declare
    first int := 0; last int := 0; i int;
    prefix text := ''; suffix text := ''; percent boolean := false;
    min_int int := 0; decimals int := 0; min_dec int := 0;
    grouping boolean := false; after_point boolean := false;
    rounded numeric; digits text; int_part text; fraction text;
    result text;
begin
    for i in 1 .. coalesce(array_length(chars, 1), 0) loop
        if not lit[i] and chars[i] in ('0', '#') then
            if first = 0 then first := i; end if;
            last := i;
        end if;
    end loop;
    if first > 1 and not lit[first - 1] and chars[first - 1] = '.' then
        first := first - 1;
    end if;
    for i in 1 .. coalesce(array_length(chars, 1), 0) loop
        if i < first or i > last then
            if not lit[i] and chars[i] = '%' then percent := true; end if;
            if i < first then prefix := prefix || chars[i]; else suffix := suffix || chars[i]; end if;
        elsif lit[i] then
            null;
        elsif chars[i] = '.' then
            after_point := true;
        elsif chars[i] = ',' then
            grouping := grouping or not after_point;
        elsif chars[i] in ('0', '#') then
            if after_point then
                decimals := decimals + 1;
                if chars[i] = '0' then min_dec := decimals; end if;
            elsif chars[i] = '0' then
                min_int := min_int + 1;
            end if;
        end if;
    end loop;
    rounded := round(((case when percent then x * 100 else x end)::numeric), decimals);
    digits := abs(rounded)::text;
    int_part := case when decimals > 0 then split_part(digits, '.', 1) else digits end;
    fraction := case when decimals > 0 then split_part(digits, '.', 2) else '' end;
    while char_length(fraction) > min_dec and right(fraction, 1) = '0' loop
        fraction := left(fraction, -1);
    end loop;
    if int_part = '0' and min_int = 0 then int_part := ''; end if;
    int_part := lpad(int_part, greatest(min_int, char_length(int_part)), '0');
    if grouping then
        int_part := regexp_replace(reverse(regexp_replace(reverse(int_part), '([0-9]{3})', '\1,', 'g')), '^,', '');
    end if;
    if int_part = '' and fraction = '' then int_part := '0'; end if;
    result := case when rounded < 0 then '-' else '' end || prefix || int_part;
    if fraction <> '' then result := result || '.' || fraction; end if;
    return result || suffix;
end $$;

create or replace function shop_format_date(d timestamp, chars text[], lit boolean[])
returns text language plpgsql immutable as $$
declare
    n int := coalesce(array_length(chars, 1), 0);
    parts text[] := '{}'; lengths int[] := '{}'; texts text[] := '{}';
    i int := 1; k int; len int; c text; word text; twelve boolean := false;
    result text := ''; hour int; prev text; next text;
    months text[] := '{January,February,March,April,May,June,July,August,September,October,November,December}';
    days text[] := '{Monday,Tuesday,Wednesday,Thursday,Friday,Saturday,Sunday}';
begin
    while i <= n loop
        len := 0;
        foreach word in array array['am/pm', 'a/p'] loop
            if len = 0 and i + char_length(word) - 1 <= n
               and lower(array_to_string(chars[i:i + char_length(word) - 1], '')) = word
               and not (true = any(lit[i:i + char_length(word) - 1])) then
                len := char_length(word);
            end if;
        end loop;
        if len > 0 then
            parts := parts || 'ampm'::text; lengths := lengths || len;
            texts := texts || array_to_string(chars[i:i + len - 1], '');
            twelve := true;
            i := i + len;
            continue;
        end if;
        c := lower(chars[i]);
        if lit[i] or position(c in 'dmyhns') = 0 then
            if array_length(parts, 1) > 0 and parts[array_length(parts, 1)] = 'lit' then
                texts[array_length(texts, 1)] := texts[array_length(texts, 1)] || chars[i];
            else
                parts := parts || 'lit'::text; lengths := lengths || 0; texts := texts || chars[i];
            end if;
            i := i + 1;
            continue;
        end if;
        len := 0;
        while i <= n and not lit[i] and lower(chars[i]) = c loop
            len := len + 1; i := i + 1;
        end loop;
        parts := parts || c; lengths := lengths || len; texts := texts || ''::text;
    end loop;
    -- "m" and "mm" are minutes right after an hour or right before seconds.
    for i in 1 .. coalesce(array_length(parts, 1), 0) loop
        if parts[i] = 'm' and lengths[i] <= 2 then
            prev := null; next := null;
            for k in reverse i - 1 .. 1 loop
                if parts[k] <> 'lit' then prev := parts[k]; exit; end if;
            end loop;
            for k in i + 1 .. array_length(parts, 1) loop
                if parts[k] <> 'lit' then next := parts[k]; exit; end if;
            end loop;
            if prev = 'h' or next = 's' then parts[i] := 'n'; end if;
        end if;
    end loop;
    for i in 1 .. coalesce(array_length(parts, 1), 0) loop
        len := lengths[i];
        result := result || case parts[i]
            when 'lit' then texts[i]
            when 'd' then case when len <= 2 then shop_pad(extract(day from d)::int, len)
                               when len = 3 then left(days[extract(isodow from d)::int], 3)
                               else days[extract(isodow from d)::int] end
            when 'm' then case when len <= 2 then shop_pad(extract(month from d)::int, len)
                               when len = 3 then left(months[extract(month from d)::int], 3)
                               else months[extract(month from d)::int] end
            when 'y' then case when len = 1 then extract(doy from d)::int::text
                               when len <= 3 then shop_pad((extract(year from d)::int % 100), 2)
                               else shop_pad(extract(year from d)::int, 4) end
            when 'h' then shop_pad((case when twelve then
                                  case when extract(hour from d)::int % 12 = 0 then 12
                                       else extract(hour from d)::int % 12 end
                                  else extract(hour from d)::int end), least(len, 2))
            when 'n' then shop_pad(extract(minute from d)::int, least(len, 2))
            when 's' then shop_pad(floor(extract(second from d))::int, least(len, 2))
            else split_part(texts[i], '/', case when extract(hour from d) >= 12 then 2 else 1 end)
        end;
    end loop;
    return result;
end $$;

create or replace function shop_format_value(t text, x double precision, is_number boolean,
                                             pattern text)
returns text language plpgsql immutable as $$
declare
    chars text[] := '{}'; lit boolean[] := '{}';
    i int := 1; p text := coalesce(pattern, ''); kind text := 'none'; d timestamp;
begin
    if t is null and x is null then
        return '';
    end if;
    while i <= char_length(p) loop
        if substr(p, i, 1) = '"' then
            i := i + 1;
            while i <= char_length(p) and substr(p, i, 1) <> '"' loop
                chars := chars || substr(p, i, 1); lit := lit || true; i := i + 1;
            end loop;
        elsif substr(p, i, 1) = '\' and i < char_length(p) then
            chars := chars || substr(p, i + 1, 1); lit := lit || true; i := i + 1;
        else
            chars := chars || substr(p, i, 1); lit := lit || false;
        end if;
        i := i + 1;
    end loop;
    for i in 1 .. coalesce(array_length(chars, 1), 0) loop
        continue when lit[i];
        if chars[i] in ('0', '#') then kind := 'number'; exit; end if;
        if position(lower(chars[i]) in 'dmyhns') > 0 then kind := 'date'; end if;
    end loop;
    if kind = 'number' then
        if not is_number then x := shop_number(t); end if;
        if x is not null then return shop_format_number(x, chars, lit); end if;
    elsif kind = 'date' and not is_number then
        d := shop_date(t);
        if d is not null then return shop_format_date(d, chars, lit); end if;
    end if;
    return case when is_number then shop_plain(x) else t end;
end $$;

create or replace function shop_format(v text, pattern text) returns text
language sql immutable as $$ select shop_format_value(v, null, false, pattern) $$;
create or replace function shop_format(v double precision, pattern text) returns text
language sql immutable as $$ select shop_format_value(null, v, true, pattern) $$;
create or replace function shop_format(v bigint, pattern text) returns text
language sql immutable as $$ select shop_format_value(null, v, true, pattern) $$;
)sql";

// SQLite's `substr`, whose start below 0 counts from the end and whose length below 0 takes
// the characters before it. A double rounded and joined to a text as SQLite does:
// `round(x, n)` takes halves away from
// zero (the server's own takes a double's to even, and has no two-argument form for one),
// and a double joined to a text reads as SQLite writes it ("100.0", "12.35"), where the
// server's own text of a double is the shortest that reads back ("100",
// "0.30000000000000004").
constexpr const char* Concatenation = R"sql(
create or replace function round(x double precision, n integer) returns double precision
language sql immutable strict as $$ select round(x::numeric, n)::double precision $$;
create or replace function shop_real_text(x double precision) returns text
language sql immutable strict as $$
select case when x = trunc(x) and abs(x) < 1e15 then trunc(x)::bigint::text || '.0'
            else shop_plain(x) end $$;
create or replace function shop_substr(v text, y bigint, z bigint) returns text
language plpgsql immutable strict as $$
declare
    len bigint := char_length(v);
    p1 bigint := y;
    p2 bigint := abs(z);
begin
    if p1 < 0 then
        p1 := p1 + len;
        if p1 < 0 then
            p2 := greatest(p2 + p1, 0);
            p1 := 0;
        end if;
    elsif p1 > 0 then
        p1 := p1 - 1;
    elsif p2 > 0 then
        p2 := p2 - 1;
    end if;
    if z < 0 then
        p1 := p1 - p2;
        if p1 < 0 then
            p2 := p2 + p1;
            p1 := 0;
        end if;
    end if;
    return substr(v, (p1 + 1)::int, least(p2, len)::int);
end $$;
create or replace function shop_substr(v text, y bigint) returns text
language sql immutable strict as $$ select shop_substr(v, y, char_length(v)) $$;
create or replace function shop_text(x double precision) returns text
language sql immutable strict as $$ select shop_real_text(x) $$;
create or replace function shop_text(x bigint) returns text
language sql immutable strict as $$ select x::text $$;
create or replace function shop_text(x text) returns text
language sql immutable strict as $$ select x $$;
create or replace function shop_concat(a text, b double precision) returns text
language sql immutable as $$ select a || shop_real_text(b) $$;
create or replace function shop_concat(a double precision, b text) returns text
language sql immutable as $$ select shop_real_text(a) || b $$;
create or replace function shop_concat(a text, b bigint) returns text
language sql immutable as $$ select a || b::text $$;
create or replace function shop_concat(a bigint, b text) returns text
language sql immutable as $$ select a::text || b $$;
create or replace function shop_concat(a text, b integer) returns text
language sql immutable as $$ select a || b::text $$;
create or replace function shop_concat(a integer, b text) returns text
language sql immutable as $$ select a::text || b $$;
do $$
declare
    number text;
begin
    -- Whole numbers too: without operators of their own they would take the double's.
    foreach number in array array['double precision', 'bigint', 'integer'] loop
        if not exists (select 1 from pg_operator where oprname = '||'
                       and oprleft = 'text'::regtype and oprright = number::regtype) then
            execute format('create operator || (leftarg = text, rightarg = %s, '
                           'function = shop_concat)', number);
        end if;
        if not exists (select 1 from pg_operator where oprname = '||'
                       and oprleft = number::regtype and oprright = 'text'::regtype) then
            execute format('create operator || (leftarg = %s, rightarg = text, '
                           'function = shop_concat)', number);
        end if;
    end loop;
end $$;
)sql";

// The data check's functions (DataCheck registers them on the data file's connection):
// Rounding's two-decimal value (halves away from zero) and whole number (halves to even),
// step for step, and whether a value may be changed by a rule of a kind
// (DataCheck::Suspect), one value at a time (ServerDialect splits the list).
constexpr const char* DataCheckHelpers = R"sql(
create or replace function datacheck_money(x double precision) returns double precision
language plpgsql immutable strict as $$
declare
    magnitude double precision := abs(x * 100);
    lower double precision := floor(magnitude);
    tolerance double precision := least(1e-9 * greatest(1, magnitude), 1e-3);
    result double precision;
begin
    result := case when magnitude - lower + tolerance >= 0.5 then lower + 1 else lower end;
    if x < 0 then
        result := -result;
    end if;
    result := result / 100;
    return case when result = 0 then 0 else result end;
end $$;
create or replace function datacheck_money(x bigint) returns bigint
language sql immutable as $$ select x $$;
create or replace function datacheck_money(x text) returns text
language sql immutable as $$ select x $$;

create or replace function datacheck_whole(x double precision) returns double precision
language plpgsql immutable strict as $$
declare
    lower double precision := floor(x);
    fraction double precision := x - lower;
    tolerance double precision := least(1e-9 * greatest(1, abs(x)), 1e-3);
    result double precision;
begin
    if abs(fraction - 0.5) <= tolerance then
        result := case when lower::numeric % 2 = 0 then lower else lower + 1 end;
    else
        result := case when fraction < 0.5 then lower else lower + 1 end;
    end if;
    return case when result = 0 then 0 else result end;
end $$;
create or replace function datacheck_whole(x bigint) returns bigint
language sql immutable as $$ select x $$;
create or replace function datacheck_whole(x text) returns text
language sql immutable as $$ select x $$;

create or replace function datacheck_suspect_one(kind text, v text) returns boolean
language sql immutable as $$
select case
    when v is null then kind <> 'T'
    when kind = 'T' then octet_length(v) > 0 and (left(v, 1) = ' ' or right(v, 1) = ' ')
    when kind = 'L' then octet_length(v) = 0 or octet_length(v) > 40
                         or left(v, 1) = ' ' or right(v, 1) = ' '
    else octet_length(v) = 0 end $$;
create or replace function datacheck_suspect_one(kind text, v double precision) returns boolean
language sql immutable as $$
select case
    when v is null then kind <> 'T'
    when kind = 'M' then datacheck_money(v) <> v
    when kind = 'P' then v <= 0 or datacheck_money(v) <> v
    when kind = 'W' then datacheck_whole(v) <> v
    else false end $$;
create or replace function datacheck_suspect_one(kind text, v bigint) returns boolean
language sql immutable as $$
select case when v is null then kind <> 'T' else kind = 'P' and v <= 0 end $$;
)sql";

// One script's statements: each ends with a semicolon at the end of a line, outside the
// function bodies, which end with "$$;" themselves.
QStringList statementsOf(const char* script) {
    // Finished statements, in the order the script writes them; that order is kept because a
    // statement may use a function made by one before it.
    QStringList statements;
    // The statement being gathered, line by line; it is empty exactly between statements, and that
    // emptiness drives the blank-line skip below.
    QString current;
    // fromUtf8 reads the script's bytes as UTF-8. Each raw literal begins and ends with a newline,
    // so the first and last pieces of this split are empty lines.
    for (const QString& line : QString::fromUtf8(script).split('\n')) {
        // Blank lines are dropped only while no statement has started, so the empty first and last
        // pieces and the gaps between statements vanish, while a blank line inside a function body
        // would stay in it.
        if (current.isEmpty() && line.trimmed().isEmpty())
            continue;
        // Each line keeps its newline because the bodies hold "--" comments (in shop_format_date
        // and in the DO block). Without the break, such a comment would run on over the lines
        // after it and swallow them.
        current += line + '\n';
        // Counting "$$" over the whole gathered text tells whether it is inside a dollar-quoted
        // body: an odd count means a body is still open. In shop_date the line "parts text[];"
        // ends with ';' while the text so far holds one "$$", so gathering goes on; "end $$;"
        // brings the count to two and closes the statement. A one-line body, such as cstr's, has
        // both markers on its line and closes at once. A "$$" inside a literal or comment, or a
        // body quoted with another tag, would upset the count, and a line with spaces after its
        // ';' never closes one.
        if (line.endsWith(';') && current.count("$$") % 2 == 0) {
            // trimmed() strips the first line's indent and the final newline; the closing ';'
            // stays in the text.
            statements << current.trimmed();
            // Starts the next statement empty, which turns the blank-line skip back on.
            current.clear();
        }
    }
    // Text gathered after the last closed statement is not returned. For these scripts that is
    // only the empty last piece, which was already skipped.
    return statements;
}

} // namespace

// Every script's statements in one list, in the order they must run. With PostgreSQL's default
// setting, a language sql body is checked against the functions that exist when it is created.
// DateParts, EngineDates, Conversions and Texts have sql bodies calling shop_date, shop_plain,
// shop_whole or shop_count, so Helpers comes first. Inside a script the same holds: shop_concat
// precedes the DO block that makes operators of it, shop_format_value precedes shop_format, and
// datacheck_money and datacheck_whole precede datacheck_suspect_one. Moving a script ahead of a
// helper it calls would make its creation fail.
QStringList ServerFunctions::statements() {
    // Filled script by script; the scripts are fixed text, so every call gives the same list.
    QStringList statements;
    // The braced list is an initializer list of the eight script constants; appending in this
    // order keeps each script's statements together and after those of the scripts before it.
    // Every function uses create or replace, and each operator is made only when pg_operator lacks
    // it, because CREATE OPERATOR has no replace form. So the whole list can run again over an
    // earlier run, but create or replace still refuses a function whose return type changed.
    for (const char* script : {Helpers, DateParts, EngineDates, Conversions, Texts, Format,
                               Concatenation, DataCheckHelpers})
        statements << statementsOf(script);
    // Returned without being run; each entry is one whole statement ending in ';', the DO block
    // included.
    return statements;
}
