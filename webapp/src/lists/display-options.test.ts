import { get } from "svelte/store";
import { beforeEach, describe, expect, it } from "vitest";
import { createDisplayOptionsStore, DISPLAY_PREFERENCES_KEY } from "./display-options";

const stored = () => JSON.parse(localStorage.getItem(DISPLAY_PREFERENCES_KEY) ?? "null");

beforeEach(() => localStorage.clear());

describe("display options", () => {
  it("keeps the readable parts of a damaged entry", () => {
    localStorage.setItem(
      DISPLAY_PREFERENCES_KEY,
      JSON.stringify({
        invoices: {
          sortConfig: { field: "issuedAt", order: "sideways" },
          visibleColumns: ["number"],
        },
        products: "not an object",
      }),
    );
    const display = createDisplayOptionsStore();
    expect(display.load("invoices")).toEqual({ visibleColumns: ["number"] });
    expect(display.load("products")).toBeUndefined();
  });

  it("rewrites the whole object on every change, one entry per page", () => {
    const display = createDisplayOptionsStore();
    display.save("invoices", { sortConfig: { field: "issuedAt", order: "desc" } });
    display.save("products", { visibleColumns: ["name"] });
    expect(stored()).toEqual({
      invoices: { sortConfig: { field: "issuedAt", order: "desc" } },
      products: { visibleColumns: ["name"] },
    });
    display.reset("invoices");
    expect(stored()).toEqual({ products: { visibleColumns: ["name"] } });
    expect(get(display)).toEqual(stored());
  });
});
