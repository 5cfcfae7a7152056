#include "platform/schema/schematables.h"

namespace vls::schema {

namespace {

using T = ColumnType;

Column Ctr(const char* n) { return {QLatin1StringView(n), T::Counter}; }
Column Int(const char* n) { return {QLatin1StringView(n), T::Int}; }
Column Flt(const char* n) { return {QLatin1StringView(n), T::Float}; }
Column Str(const char* n, int size) { return {QLatin1StringView(n), T::Varchar, size}; }
Column Memo(const char* n) { return {QLatin1StringView(n), T::Memo}; }
Column Bin(const char* n) { return {QLatin1StringView(n), T::LongBinary}; }
Column Date(const char* n) { return {QLatin1StringView(n), T::DateTime}; }
Column Bool(const char* n) { return {QLatin1StringView(n), T::Logical}; }
Column Zero(Column c) {
  c.zeroDefault = true;
  return c;
}
Column Key(Column c) {
  c.primaryKey = true;
  return c;
}
// A float column of a use that narrows what a number from outside may be.
Column Flt(const char* n, ValueUse use) {
  Column c{QLatin1StringView(n), T::Float};
  c.use = use;
  return c;
}
constexpr ValueUse Fraction = ValueUse::Fraction;
constexpr ValueUse RollWidth = ValueUse::RollWidth;
constexpr ValueUse Money = ValueUse::Money;
constexpr ValueUse Measure = ValueUse::Measure;

Index Sec(const char* table, std::initializer_list<const char*> cols) {
  Index ix;
  ix.name = QLatin1StringView("sec_") + QLatin1StringView(table);
  for (const char* c : cols) ix.columns.emplace_back(c);
  return ix;
}

// An index of this program's own beside the `sec_` one of its table; a
// column written "name desc" is descending.
Index Named(const char* name, std::initializer_list<const char*> cols) {
  Index ix;
  ix.name = QLatin1StringView(name);
  for (const char* c : cols) {
    const QLatin1StringView column(c);
    const bool desc = column.endsWith(QLatin1StringView(" desc"));
    ix.columns.push_back(desc ? column.chopped(5) : column);
    ix.descending.push_back(desc);
  }
  return ix;
}

// An index that leads with `expression`, then the columns.
Index Led(const char* name, QLatin1StringView expression, std::initializer_list<const char*> cols) {
  Index ix = Named(name, cols);
  ix.expression = expression;
  return ix;
}

// The index with `keys` after its columns on the server.
Index WithServerKeys(Index ix, std::initializer_list<const char*> keys) {
  for (const char* k : keys) ix.serverKeys.emplace_back(k);
  return ix;
}

// The index of the rows of `where` alone.
Index Partial(Index ix, QLatin1StringView where) {
  ix.where = where;
  return ix;
}

// The order row; the archive `zakar` has the same layout with its own counter.
std::vector<Column> OrderColumns() {
  return {
      Ctr("id_zakaz"), Int("id_server"), Int("numzak"), Int("id_client"), Int("id_art"), Int("id_faktura"),
      Int("id_garpun"), Date("zakdate"), Int("id_color"), Str("numschet", 50), Date("schetdate"), Int("nsatzak"),
      Memo("bform"), Flt("deltaform"), Flt("sform"), Flt("pform"), Date("datenew"), Date("dateproiz"), Date("dateizg"),
      Int("steps"), Int("status"), Bool("canupdate"), Bool("fmultfakt"), Flt("kusad"), Int("BDiag"), Flt("susad"),
      Flt("pusad"), Flt("pcut"), Flt("pdug"), Int("nang"), Memo("mshov"), Str("prim", 150), Int("id_man"),
      Int("id_group"), Int("id_manproiz"), Int("id_manizg"), Flt("sopl"), Memo("dkoord"), Str("dvers", 50), Int("dang"),
      Flt("dcut"), Flt("dscut"), Memo("qang"), Memo("pdiag"), Memo("fpoint"), Int("cod"), Str("nik", 50),
      Str("company", 50), Str("name", 50), Str("ulica", 100),  // holds the client's address, which is 100 long
      Str("dom", 50), Str("gorod", 50), Str("postind", 150), Str("strana", 50), Str("email", 50), Str("tel", 50),
      Str("telmob", 50), Str("faks", 50),
      Memo("primcl"),  // receives the client's note, a memo
      Bool("spayk"), Flt("splen"), Flt("splenm"), Str("namezamer", 255), Str("namesost", 255), Str("nameizg", 255),
      Flt("kusady"), Flt("shovshift"),
      // Columns later versions added to older databases.
      Str("formopl", 50), Str("dost", 50), Date("datezamer"), Date("dateobr"), Date("dateotgr"), Int("idmanobr"),
      Str("nameotgr", 50), Int("stateopl"), Flt("allprice"), Int("proizvnum"), Int("id_fabrik"), Str("decor", 5),
      Date("datedost"), Memo("angcurv"), Flt("Lprezerv"), Flt("Lisp"), Flt("Lotxod"), Flt("Lspisan"), Flt("Lobrez"),
      Int("id_comp"), Flt("garpunshift"), Int("id_comp1"), Memo("compdata"), Bool("fldealer"), Bool("flbrak"),
      Str("primbrak", 250), Date("dateplan"), Str("brakman", 50), Date("brakdate"), Flt("sobr"), Flt("ksobr"),
      Bool("fmirror"), Bool("partm"), Str("ndogovor", 30), Str("numzaks", 50), Str("primmont", 150),
      Str("primproiz", 150),  // the order download keeps 150
      Str("primspis", 30), Int("id_manmont"), Int("id_brig"), Flt("trudmont"), Int("statezak"), Date("datedogovor"),
      Int("id_manzamer"), Int("id_mangarpun"), Int("id_manshov"), Flt("lpshov"), Flt("pshov"), Int("flotgr"),
      Flt("lspayk"), Int("id_catalog"), Flt("Lapply"), Flt("sfoto"), Str("zakulica", 50), Int("repcode"),
      Int("id_zakazdb"), Int("parent"), Int("id_mysql"),
      Zero(Flt("drawturn")),  // rotation of the drawing, radians (dom holds the house number)
  };
}

// Columns `client` and the dealer's own details `client_s` share.
std::vector<Column> ClientDetailColumns() {
  return {
      Str("nik", 50),    Str("company", 50),  Str("name", 50),   Str("ulica", 100), Str("dom", 50),
      Str("gorod", 50),  Str("postind", 150), Str("strana", 50), Str("email", 50),  Str("tel", 50),
      Str("telmob", 50), Str("faks", 50),     Memo("prim"),
  };
}

std::vector<Table> BuildTables() {
  std::vector<Table> t;

  // Orders.
  // The order list reads its keys in the order of these two indexes: the
  // condition's equalities first (the list mode, the user), then the list's
  // default ordering, then the key itself, so opening it is a walk of one
  // index without a sort or a visit to the table. Loading an order reads its
  // child orders by parent, which must not scan every order either.
  t.push_back({QLatin1StringView("zakaz"),
               OrderColumns(),
               {Sec("zakaz", {"nik", "zakdate", "id_server"}),
                Named("list_zakaz", {"status", "fmultfakt", "zakdate desc", "parent", "nsatzak desc", "id_zakaz"}),
                Named("list_zakaz_man",
                      {"status", "fmultfakt", "id_man", "zakdate desc", "parent", "nsatzak desc", "id_zakaz"}),
                Named("child_zakaz", {"parent", "status", "id_zakaz"}),
                // The plan windows read the orders of a period by their planned
                // and done dates. Their load pages sum the orders of a period
                // by the done date: those indexes hold what the sums test and
                // add, so a year's load is read from the index alone.
                Named("plan_zakaz_datedost", {"datedost"}), Named("plan_zakaz_dateplan", {"dateplan"}),
                Named("load_zakaz_dateotgr", {"dateotgr", "status", "fmultfakt", "spayk", "nsatzak", "susad", "sopl"}),
                Named("load_zakaz_dateizg", {"dateizg", "status", "fmultfakt", "spayk", "nsatzak", "susad", "sopl"}),
                // The order-state list opens on the orders of a month by their
                // order date, a few thousand among a million, and counts and
                // sums the orders of its period (a year and more, half of a
                // large office's orders) from this index alone: it holds what
                // the totals test and add, the order label's nick and number
                // that a typed part of the number is looked for in among
                // them, and it gives the keys of the first rows in the
                // list's order.
                Named("period_label_zakaz", {"zakdate", "status", "nsatzak", "sopl", "pform", "dang", "allprice", "nik",
                                             "numzaks", "id_zakaz"}),
                // The analytical reports' order filter: the status, the order
                // date (a long report's passes are runs of its days) and every
                // other column the filter names, so that the orders a report
                // takes are counted and named from this narrow index alone.
                Named("rep_zakaz", {"status", "zakdate", "nsatzak", "dateobr", "dateproiz", "dateizg", "dateotgr",
                                    "id_client", "id_man", "id_group"}),
                // The 1C exchange reads the orders put into production in its
                // period, a week or a month of them among years of orders.
                Named("prod_zakaz_dateproiz", {"dateproiz"}),
                // The cloud download finds orders by their service identifier.
                Named("srv_zakaz", {"id_server"}),
                // A client's orders: the search by company starts from the
                // few clients whose company matches, the list narrowed to one
                // client reads that client's orders alone, and the report
                // dialog asks each client whether it has a live order with
                // one seek.
                Named("live_client_zakaz", {"id_client", "status"}),
                // The defect inspection reads the defective orders of a period,
                // a few among all.
                Named("brak_zakaz", {"flbrak", "brakdate"}),
                // A new order's number is checked against the live orders'
                // numbers, one look-up among a million.
                Named("number_zakaz", {"numzaks"})}});
  t.push_back({QLatin1StringView("zakar"), OrderColumns(), {}});
  t.push_back({QLatin1StringView("statuszak"), {Key(Int("id_statzak")), Str("statuszak", 50)}, {}});
  t.push_back({QLatin1StringView("zakaz_sostav"),
               {Ctr("id_index"), Int("id_server"), Int("id_zakaz"), Int("id_man"), Int("canupdate"), Int("btype"),
                Int("status")},
               {Sec("zakaz_sostav", {"id_server", "id_zakaz", "id_man"})}});

  // Clients, users and organisation.
  {
    std::vector<Column> c = {Ctr("id_client"), Int("id_server"), Int("cod")};
    for (const Column& d : ClientDetailColumns()) c.push_back(d);
    for (const Column& d :
         {Int("status"),     Bool("canupdate"),  Int("id_clgroup"),  Int("face"),      Flt("saldo"),
          Int("id_group"),   Str("codinn", 20),  Str("bank", 100),   Str("codks", 30), Str("codrs", 30),
          Str("codbik", 20), Str("codokpo", 20), Memo("datalogo"),   Flt("balance"),   Int("idopl"),
          Int("idotgr"),     Int("idprice"),     Int("flprice"),     Memo("params"),   Int("numzak"),
          Int("typeclient"), Int("repcode"),     Int("id_clientdb"), Flt("sobr"),      Flt("ksobr"),
          Int("id_mysql")})
      c.push_back(d);
    // A large office has tens of thousands of clients, which the pickers
    // list by the name they show and the add-order dialog by name: each list
    // reads its keys from one index in its order, with what its condition
    // tests, and sorts nothing (a sort of the whole base went to disk on the
    // server). A planner reads an expression from the index alone only when
    // the columns it is made of are there as well. The add-order dialog's
    // search passes every name before the first one it finds (a surname late
    // in the alphabet), testing each name, nick and street folded: the
    // server's index holds them folded, as the search writes them, so that
    // the walk compares them instead of folding each anew (half the
    // search's time).
    t.push_back({QLatin1StringView("client"),
                 c,
                 {Sec("client", {"id_server", "nik"}),
                  Led("shown_client", ClientShownName,
                      {"id_client", "id_server", "status", "typeclient", "nik", "name", "company"}),
                  WithServerKeys(Named("name_folded_client",
                                       {"name", "id_client", "status", "typeclient", "id_clgroup", "nik", "ulica"}),
                                 {"lower(name)", "lower(nik)", "lower(ulica)"})}});
  }
  {
    std::vector<Column> c = {Int("id_client"), Int("id_server")};
    for (const Column& d : ClientDetailColumns()) c.push_back(d);
    for (const Column& d : {Int("status"), Int("id_clgroup"), Bool("canupdate"), Int("face"), Int("cod"),
                            Int("id_group"), Str("codinn", 20), Str("bank", 100), Str("codks", 30), Str("codrs", 30),
                            Str("codbik", 20), Str("codokpo", 20), Bin("datalogo")})  // the logo picture's bytes
      c.push_back(d);
    t.push_back({QLatin1StringView("client_s"), c, {}});
  }
  t.push_back({QLatin1StringView("clgroup"), {Ctr("id_index"), Int("id_clgroup"), Str("name", 50), Int("status")}, {}});
  t.push_back({QLatin1StringView("movusers"),
               {Ctr("id_index"),    Int("id_man"),      Int("id_group"),    Str("name", 50),   Str("uslog", 50),
                Str("uspass", 128),  // a salted password hash, never the password
                Int("status"),      Int("canupdate"),   Int("id_manager"),  Int("is_client"),  Str("nikdealer", 50),
                Int("id_client"),   Int("vers"),        Int("id_sclad"),    Int("id_fabrik"),  Int("id_profile"),
                Flt("zp"),          Flt("prec_oborot"), Flt("prec_square"), Flt("prec_compl"), Flt("prec_dopsale"),
                Flt("prec_dopval"), Flt("prec_dog")},
               {Named("man_movusers", {"id_man"})}});
  t.push_back({QLatin1StringView("movgroup"),
               {Ctr("id_index"), Int("id_group"), Str("nameg", 50), Int("id_quot"), Int("status"), Int("canupdate")},
               {}});
  t.push_back({QLatin1StringView("nquot"), {Key(Int("id_quot"))}, {}});
  t.push_back({QLatin1StringView("personal"),
               {Ctr("id_index"), Int("id_personal"), Str("namepers", 50), Int("canupdate"), Int("status")},
               {}});
  t.push_back({QLatin1StringView("brigada"),
               {Ctr("id_index"), Int("id_brigada"), Str("namebrigada", 50), Int("canupdate"), Int("status")},
               {}});
  t.push_back({QLatin1StringView("brigada_sostav"),
               {Ctr("id_index"), Int("id_server"), Int("id_brigada"), Int("id_man"), Int("canupdate"), Int("status")},
               {}});
  t.push_back({QLatin1StringView("fabrik"),
               {Ctr("id_index"), Int("id_fabrik"), Str("namefabrik", 50), Int("status"), Int("canupdate")},
               {}});
  t.push_back({QLatin1StringView("sclad"),
               {Ctr("id_index"), Int("id_sclad"), Str("namesclad", 50), Int("status"), Int("canupdate"),
                Zero(Int("id_client"))},  // 0 = no client row stands for the store
               {}});
  t.push_back({QLatin1StringView("typecompl"),
               {Ctr("id_index"), Int("id_typecompl"), Str("nametype", 50), Int("canupdate"), Int("status")},
               {Named("srv_typecompl", {"id_typecompl"})}});

  // Catalogue. The imports read the first eight columns of `faktura` by position.
  t.push_back({QLatin1StringView("faktura"),
               {Ctr("id_faktura"),      Int("id_server"),        Str("name", 50),         Flt("kpr", Fraction),
                Int("status"),          Str("codfakt", 50),      Flt("sfakt", RollWidth), Bool("canupdate"),
                Flt("price", Money),    Flt("priced", Money),    Bool("vfakt"),           Str("codok", 30),
                Int("id_catalog"),      Flt("kritost", Measure), Int("id_basecatalog"),   Flt("sprice11", Money),
                Flt("sprice12", Money), Flt("sprice13", Money),  Flt("sprice14", Money),  Flt("sprice15", Money)},
               {Sec("faktura", {"id_server"})}});
  t.push_back({QLatin1StringView("mcolor"),
               {Ctr("id_color"), Int("id_server"), Str("name", 50), Int("cod"), Int("status"), Bool("canupdate"),
                Int("id_catalog"), Flt("kritost")},
               {Sec("mcolor", {"id_server"})}});
  t.push_back({QLatin1StringView("faktwc"),
               {Ctr("id_num"), Int("id_faktura"), Int("id_color"), Int("status"), Int("id_server"), Bool("canupdate"),
                Int("id_catalog"), Int("typechange")},
               {Sec("faktwc", {"id_faktura", "id_color"}), Named("srv_faktwc", {"id_server"})}});
  t.push_back({QLatin1StringView("catalog"),
               {Ctr("id_index"), Int("id_server"), Str("namecatalog", 50), Int("status"), Int("canupdate")},
               {Named("srv_catalog", {"id_server"})}});
  t.push_back({QLatin1StringView("mart"),
               {Ctr("id_index"), Int("id_server"), Str("name", 50), Int("status"), Int("canupdate")},
               {Named("srv_mart", {"id_server"})}});
  t.push_back({QLatin1StringView("components"),
               {Ctr("id_index"),          Int("id_comp"),         Int("typecomp"),        Str("numord", 50),
                Str("postav", 80),        Int("id_faktura"),      Int("id_color"),        Date("datepost"),
                Date("datespis"),         Flt("LAll", Measure),   Flt("Lbrak", Measure),  Flt("Lrezerv", Measure),
                Flt("Lprezerv", Measure), Flt("Lisp", Measure),   Flt("Lotxod", Measure), Flt("Lspisan", Measure),
                Flt("Lobrez", Measure),   Flt("LOst", Measure),   Flt("SOst", Measure),   Int("status"),
                Bool("canupdate"),        Str("namecomp", 150),   Str("edizmer", 20),     Flt("sprice", Money),
                Flt("sprice1", Money),    Flt("sprice2", Money),  Flt("sprice3", Money),  Flt("sprice4", Money),
                Int("id_compname"),       Str("codok", 30),       Int("id_sclad"),        Flt("kritost", Measure),
                Int("typecompl"),         Flt("sprice11", Money), Flt("sprice12", Money), Flt("sprice13", Money),
                Flt("sprice14", Money),   Flt("sprice15", Money)},
               {Sec("components", {"id_comp", "id_faktura", "id_color", "id_compname"})}});
  t.push_back(
      {QLatin1StringView("clientprice"),
       {Ctr("id_index"), Int("id_client"), Int("id_comp"), Int("typecomp"), Flt("sprice", Money), Int("status")},
       {Sec("clientprice", {"id_client", "id_comp"})}});

  // Stock and order positions.
  t.push_back(
      {QLatin1StringView("speccomp"),
       {Ctr("id_index"), Int("id_spec"), Int("id_comp"),  Int("id_zakaz"),   Date("datepost"),  Str("edizm", 20),
        Flt("Lisp"),     Flt("sprice"),  Int("status"),   Bool("canupdate"), Int("typecomp"),   Int("numcomp"),
        Flt("Lrezerv"),  Flt("Lspisan"), Flt("Sopl"),     Int("id_compnm"),  Int("id_fakt"),    Int("id_col"),
        Flt("Lprezerv"), Flt("Lobrez"),  Flt("Lotxod"),   Date("datespis"),  Int("id_servzak"), Int("id_server"),
        Int("id_sclad"), Int("repcode"), Int("id_specdb")},
       {Sec("speccomp", {"id_comp", "id_compnm", "id_servzak", "id_zakaz", "id_fakt", "id_col"}),
        Named("srv_speccomp", {"id_servzak"}),
        // An order's positions: the calculation, the card and the reports
        // that take the chosen orders' positions read them by their order,
        // which no other index leads with. The dealer and material reports
        // read every chosen order's live positions in their own order with
        // the batch and the quantities: this index alone gives them, in the
        // order they are read, without a visit to the table for each of a
        // few million positions scattered over the file.
        Named("cost_speccomp", {"id_zakaz", "id_index", "status", "id_comp", "Lrezerv", "Lspisan"}),
        // The analytical reports sum the positions of a status (and
        // kind) per stock row or article and list the stock rows that
        // the chosen orders' positions use: they read this index alone,
        // never walking the table row by row. The stock row leads, so a
        // statement that reads whole positions keeps its table scan.
        Named("rep_speccomp", {"id_comp", "status", "typecomp", "id_zakaz", "id_compnm", "Lspisan", "Lrezerv",
                               "Lprezerv", "sprice", "Sopl"}),
        // The positions not yet stamped for upload, a few among millions:
        // every position the calculation adds is followed by the stamp.
        Partial(Named("stamp_speccomp", {"id_index"}), UnstampedPositions)}});
  t.push_back(
      {QLatin1StringView("specdata"),
       {Ctr("id_index"), Str("numschet", 50), Date("dateotgr"), Flt("allprice"), Str("primotgr", 150), Int("status"),
        Int("id_client"), Date("datenakl"), Date("datesf"), Str("numnakl", 30), Str("numsf", 30), Int("id_server"),
        Bool("canupdate"), Memo("zakazstr"), Int("type"), Str("prim", 255), Int("id_man"), Int("id_group")},
       {Sec("specdata", {"id_client", "id_server"})}});
  t.push_back({QLatin1StringView("speczak"),
               {Ctr("id_index"), Int("id_zakaz"), Int("schindex"), Int("status")},
               {Sec("speczak", {"id_zakaz", "schindex"})}});

  // Finance.
  t.push_back({QLatin1StringView("schetdata"),
               {Ctr("id_index"), Str("numschet", 50), Date("schetdate"), Flt("allprice"), Str("primschet", 150),
                Int("status"), Int("id_client"), Int("stateopl"), Date("dateopl"), Flt("priceost"), Bool("canupdate"),
                Int("id_server"), Memo("zakazstr"), Flt("priceopl"), Int("id_man"), Int("id_group"), Flt("testprice")},
               {Sec("schetdata", {"id_client", "id_server"})}});
  t.push_back({QLatin1StringView("pricedata"),
               {Ctr("id_index"), Int("id_zakaz"), Date("schetdate"), Flt("allprice"), Str("numschet", 20),
                Int("status"), Int("id_client"), Int("schindex"), Int("id_schet"), Int("id_server"), Int("canupdate")},
               {Sec("pricedata", {"id_zakaz", "schindex"})}});
  t.push_back({QLatin1StringView("opldata"),
               {Ctr("id_index"), Int("id_client"), Date("opldate"), Flt("allprice"), Str("formopl", 50), Int("status"),
                Str("prim", 50), Bool("canupdate"), Int("id_server"), Str("prim2", 50), Int("typeopl"), Flt("priceopl"),
                Int("id_opl"), Int("id_schet"), Int("id_formopl"), Int("id_man"), Int("id_group")},
               {Sec("opldata", {"id_client", "id_server", "id_schet"})}});
  t.push_back({QLatin1StringView("priceopl"),
               {Ctr("id_index"), Int("id_server"), Int("id_schet"), Int("id_oplata"), Flt("allprice"), Int("status"),
                Int("canupdate")},
               {}});

  // Parameters: one-row tables without a key.
  t.push_back(
      {QLatin1StringView("sdparam"),
       {Int("numzak"),       Str("forenumzak", 30), Int("zakcount"),       Int("blockread"),    Int("schetcount"),
        Int("techcount"),    Int("techup"),         Int("updatezak"),      Int("updateuser"),   Int("updategr"),
        Int("updatefakt"),   Int("updatecolor"),    Int("updateart"),      Int("upclient"),     Int("upfaktwc"),
        Int("upkontr"),      Int("upar"),           Int("upstrar"),        Int("oplup"),        Int("schetup"),
        Int("specup"),       Int("upfabrik"),       Int("upsclad"),        Int("priceup"),      Int("personalup"),
        Int("typecomplup"),  Int("brigadaup"),      Int("brigada_sostup"), Int("zakaz_sostup"), Int("upcatalog"),
        Int("schetzakazup"), Int("dbimageup"),      Int("applyup"),        Int("applyimageup")},
       {}});
  t.push_back({QLatin1StringView("regpar"), {Int("repcode"), Str("data10", 12)}, {}});
  t.push_back({QLatin1StringView("printpar"),
               {Key(Int("id_par")), Str("namefont", 50), Int("fstyle1"), Int("fstyle2"), Int("fstyle3"), Int("fstyle4"),
                Int("fstyle5"), Flt("line1"), Flt("line2"), Flt("line3"), Int("line4"), Int("line5"), Memo("datatxt")},
               {}});

  // Pictures: the bytes are JPEG or PNG, never text.
  t.push_back({QLatin1StringView("vlnimage"),
               {Ctr("id_image"), Str("filname", 100), Str("md5", 100), Int("type"), Int("status"), Int("id_server"),
                Int("canupdate"), Memo("fpath"), Bin("data")},
               {Sec("vlnimage", {"md5"})}});
  t.push_back({QLatin1StringView("logoimage"),
               {Ctr("id_image"), Int("id_server"), Int("canupdate"), Memo("fpath"), Int("status"), Str("filname", 100),
                Str("md5", 100), Int("type"), Bin("data")},
               {}});
  t.push_back({QLatin1StringView("applyimage"),
               {Ctr("id_image"), Bin("data"), Str("filname", 100), Str("md5", 100), Int("id_server"), Int("canupdate"),
                Memo("fpath"), Int("type"), Flt("lmin"), Flt("kl"), Flt("deltamin"), Int("blocksize"), Int("status"),
                Int("updateimage")},
               {Sec("applyimage", {"id_server"})}});

  for (Table& table : t) {
    for (Column& c : table.columns) {
      // Rows are marked, not removed, and lists select status=0; flags are 0/1.
      if (c.type == T::Logical || c.name == QLatin1StringView("status") || c.name == QLatin1StringView("canupdate"))
        c.zeroDefault = true;
    }
  }
  return t;
}

}  // namespace

const Column* Table::column(QAnyStringView columnName) const {
  for (const Column& c : columns)
    if (QAnyStringView::compare(columnName, c.name, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

const Column* Table::key() const {
  for (const Column& c : columns)
    if (c.type == ColumnType::Counter || c.primaryKey) return &c;
  return nullptr;
}

const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = BuildTables();
  return tables;
}

const Table* FindTable(QAnyStringView tableName) {
  for (const Table& t : Tables())
    if (QAnyStringView::compare(tableName, t.name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

int TextColumnLength(QAnyStringView tableName, QAnyStringView column) {
  const Table* t = FindTable(tableName);
  const Column* c = t ? t->column(column) : nullptr;
  return c && c->type == ColumnType::Varchar ? c->size : 0;
}

QString WithinTextColumn(QAnyStringView tableName, QAnyStringView column, const QString& text) {
  return WithinLength(text, TextColumnLength(tableName, column));
}

QString WithinLength(const QString& text, int length) {
  if (length <= 0 || text.size() <= length) return text;
  // PostgreSQL counts characters, so a text of `length` UTF-16 units always fits.
  const qsizetype cut = text.at(length - 1).isHighSurrogate() ? length - 1 : length;
  return text.left(cut);
}

}  // namespace vls::schema
