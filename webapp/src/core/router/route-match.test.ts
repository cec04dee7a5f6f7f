import { describe, expect, it } from "vitest";
import { isExpressionPath, isPublicPath, matchRoute } from "./route-match";
import { ROUTES } from "./routes";

const uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";

function screenOf(path: string): string | null {
  return matchRoute(ROUTES, path)?.entry.screen ?? null;
}

describe("route table", () => {
  it("holds the 49 screens", () => {
    expect(ROUTES).toHaveLength(49);
  });

  it.each([
    ["/", "PageWorkboard"],
    ["", "PageWorkboard"],
    ["/signin", "Signin"],
    ["/index.html", "PageWorkboard"],
    ["/customers", "PageCustomerList"],
    [`/customers/${uuid}`, "CustomerSingle"],
    ["/worksheets", "PageWorksheetList"],
    ["/worksheets/print", "PageWorksheetPrint"],
    [`/worksheets/${uuid}`, "PageWorksheetSingle"],
    [`/worksheets/${uuid}/print`, "PageWorksheetPrint"],
    [`/settings/users/${uuid}`, "SettingAccountProfile"],
    ["/settings/users", "PageSettingUserList"],
    ["/settings/support", "Support"],
    ["/settings", "Settings"],
    ["/settings/unknown-topic", "Settings"],
    [`/invoices/${uuid}/view`, "PageInvoiceView"],
    [`/invoices/${uuid}`, "PageInvoiceSingle"],
    [`/invoices/${uuid}/print`, "PageInvoicePrint"],
    ["/invoices/print", "PageInvoicePrint"],
    ["/purchase-orders", "PagePurchaseOrderList"],
    [`/purchase-orders/${uuid}/print`, "PagePurchaseOrderPrint"],
    ["/book/garage-du-coin", "PageBookingView"],
    ["/verify-email", "VerifyEmail"],
    [`/mechs/${uuid}`, "MechSingle"],
  ])("%j opens %s", (path, screen) => {
    expect(screenOf(path)).toBe(screen);
  });

  it.each([["/nowhere"], ["/customersx"], [`/purchase-orders/${uuid}`], ["/worksheets-old"]])(
    "%j opens nothing (the not-found page)",
    (path) => {
      expect(matchRoute(ROUTES, path)).toBeNull();
    },
  );

  it("names the groups of an expression as parameters", () => {
    expect(matchRoute(ROUTES, `/worksheets/${uuid}/print`)?.params).toEqual({
      worksheetUuid: uuid,
    });
    expect(matchRoute(ROUTES, "/book/garage-1")?.params).toEqual({ slug: "garage-1" });
  });

  it("takes the later of two matching entries, even a shorter one", () => {
    const table = [
      { path: "/a", screen: "first" },
      { path: "/a/b", screen: "second" },
      { path: "/a", screen: "third" },
    ];
    expect(matchRoute(table, "/a/b")?.entry.screen).toBe("third");
    expect(matchRoute(table.slice(0, 2), "/a/b")?.entry.screen).toBe("second");
    expect(matchRoute(table.slice(0, 2), "/a/c")?.entry.screen).toBe("first");
  });

  it.each([
    ["/purchase-orders$", true],
    ["/index.html", true],
    ["/a b", true],
    ["/settings/labor-times", false],
    ["/settings/notifications/email", false],
  ])("%j is an expression: %s", (path, expected) => {
    expect(isExpressionPath(path)).toBe(expected);
  });

  it.each([
    [`/invoices/${uuid}/view`, true],
    ["/worksheets/print", true],
    ["/book/x", true],
    ["/verify-email", true],
    ["/signup", true],
    ["/signin", true],
    ["/lost-password", false],
    ["/customers", false],
  ])("%j is public: %s", (path, expected) => {
    expect(isPublicPath(path)).toBe(expected);
  });
});
