#include "store/ServerFunctions.h"

namespace pantrio::ServerFunctions {

QStringList definitions() {
    return {
        // Text compared without regard to case, as the file's NOCASE columns and our LIKE are.
        QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"),

        // Only real dates get in: '2026-02-30' is not one.
        QStringLiteral(R"(CREATE FUNCTION is_iso_date(d text) RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF d IS NULL THEN RETURN true; END IF;
    IF d !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN RETURN false; END IF;
    RETURN to_char(to_date(d, 'YYYY-MM-DD'), 'YYYY-MM-DD') = d;
EXCEPTION WHEN others THEN
    RETURN false;
END $$)"),

        // "7/4/2026" for '2026-07-04'; empty for what is not a stored date.
        QStringLiteral(R"(CREATE FUNCTION mdy(d text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN d IS NULL THEN NULL
            WHEN length(d) >= 10 AND is_iso_date(left(d, 10))
                THEN ltrim(substr(d, 6, 2), '0') || '/' || ltrim(substr(d, 9, 2), '0') || '/' || substr(d, 1, 4)
            ELSE '' END
$$)"),

        // round(x, digits) for a double, as the file engine has it: halves away from zero.
        QStringLiteral(R"(CREATE FUNCTION round(x float8, digits integer) RETURNS float8 LANGUAGE sql
IMMUTABLE AS $$ SELECT round(x::numeric, digits)::float8 $$)"),

        // The first row's value of a group, a Null included.
        QStringLiteral(R"(CREATE FUNCTION first_step(state anyarray, value anyelement) RETURNS anyarray
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN state IS NULL THEN ARRAY[value] ELSE state END $$)"),
        QStringLiteral(R"(CREATE FUNCTION first_final(state anyarray) RETURNS anyelement
LANGUAGE sql IMMUTABLE AS $$ SELECT state[1] $$)"),
        QStringLiteral(R"(CREATE AGGREGATE first(anyelement) (SFUNC = first_step, STYPE = anyarray,
FINALFUNC = first_final))"),

        // One line's figure, Q × (P ÷ (Multiple(L) ÷ Multiple(U))), Null when a term is missing or a
        // multiple is 0: what batch_cost adds up (see ServerSql). line_cost is the figure of a line
        // shown alone, Null too when a term is no finite number. The server refuses arithmetic that
        // overflows: such a line, or a sum beyond counting, fails its query with the server's word
        // for it, where the file engine shows no cost.
        QStringLiteral(R"(CREATE FUNCTION line_figure(q float8, p float8, ml float8, mu float8) RETURNS float8
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN ml = 0 OR mu = 0 THEN NULL ELSE q * (p / (ml / mu)) END $$)"),
        QStringLiteral(R"(CREATE FUNCTION line_cost(q float8, p float8, ml float8, mu float8) RETURNS float8
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN abs(q) >= 'Infinity' OR abs(p) >= 'Infinity' OR abs(ml) >= 'Infinity' OR abs(mu) >= 'Infinity'
            THEN NULL ELSE line_figure(q, p, ml, mu) END
$$)"),

        // Conversion factors and units that an inventory item uses stay: the delete is skipped without
        // an error, and the windows find out by reading the row again.
        QStringLiteral(R"(CREATE FUNCTION keep_used_factor() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM inventory WHERE conversionitem_id = OLD.id_conversionitem) THEN RETURN NULL; END IF;
    RETURN OLD;
END $$)"),
        QStringLiteral(R"(CREATE FUNCTION keep_used_unit() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM inventory WHERE conversion_id = OLD.id_conversion) THEN RETURN NULL; END IF;
    RETURN OLD;
END $$)"),
    };
}

QStringList triggers() {
    return {
        QStringLiteral("CREATE TRIGGER conversionitem_inuse BEFORE DELETE ON conversionitem FOR EACH ROW "
                       "EXECUTE FUNCTION keep_used_factor()"),
        QStringLiteral("CREATE TRIGGER conversion_inuse BEFORE DELETE ON conversion FOR EACH ROW "
                       "EXECUTE FUNCTION keep_used_unit()"),
    };
}

} // namespace pantrio::ServerFunctions
