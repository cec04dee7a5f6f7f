# Writes SQL that adds COUNT customers, each with a billing address, to the
# workspace of the user "demo": French and English names, Canadian cities and
# phone numbers. Works on SQLite and PostgreSQL. Usage:
#
#   awk -v count=9700 -f seed-customers.awk
BEGIN {
    split("Marie Jean Sophie Luc Émilie Mathieu Chloé Olivier Sarah David Julie Michael " \
          "Isabelle Patrick Emily Gabriel Nathalie James Catherine François Léa Samuel " \
          "Camille Noah Zoé Félix Alice William Rosalie Thomas", first, " ")
    split("Tremblay Gagnon Roy Côté Bouchard Gauthier Morin Lavoie Fortin Gagné Smith " \
          "Brown Wilson Campbell Pelletier Bélanger Lévesque Bergeron Leblanc Paquette " \
          "Girard Simard Boucher Caron Beaulieu Cloutier Dubé Poirier Fournier Lapointe " \
          "Leclerc Lefebvre Poulin Thibault St-Pierre Nadeau Martin Landry Martel Bédard " \
          "Grenier Lessard Bernier Richard Michaud Hébert Desjardins Couture Turcotte Lachance", last, " ")
    split("514 450 418 819 438 613 416 506", areas, " ")
    srand(20261215)
    batch = 500
    print "BEGIN;"
    for (i = 0; i < count; i++) {
        if (i % batch == 0) {
            if (i > 0) print ";"
            print "INSERT INTO customers (uuid, account_id, fullname, email, mobile, mobile_digits, type, created_at, updated_at) VALUES"
        } else {
            print ","
        }
        f = first[int(rand() * length(first)) + 1]
        l = last[int(rand() * length(last)) + 1]
        mobile = sprintf("%s555%04d", areas[int(rand() * length(areas)) + 1], int(rand() * 10000))
        email = (rand() < 0.6) ? sprintf("'client%d@example.com'", i) : "NULL"
        type = (i % 4 == 0) ? "'BUSINESS'" : "'INDIVIDUAL'"
        stamp = sprintf("2026-%02d-%02dT10:00:00.000Z", i % 12 + 1, i % 28 + 1)
        printf "('b0000000-0000-4000-8000-%012d', (SELECT account_id FROM users WHERE username = 'demo'), '%s %s', %s, '%s', '%s', %s, '%s', '%s')", \
            i, f, l, email, mobile, mobile, type, stamp, stamp
    }
    print ";"
    print "INSERT INTO customer_addresses (account_id, customer_id, type, street_number, address_line_1, city, region, postcode, country, created_at, updated_at)"
    print "SELECT account_id, id, 'BILLING', '12', 'rue Principale',"
    print "  CASE id % 4 WHEN 0 THEN 'Montréal' WHEN 1 THEN 'Laval' WHEN 2 THEN 'Québec' ELSE 'Gatineau' END,"
    print "  'Quebec', 'H2X 1Y4', 'CA', created_at, updated_at"
    print "FROM customers WHERE uuid LIKE 'b0000000-%';"
    print "COMMIT;"
}
