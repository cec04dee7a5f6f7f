import { describe, expect, it } from "vitest";
import { createDisplayOptionsStore } from "../display-options";
import type { SavedView } from "./saved-view";
import { draftForPage, draftForView, nameErrorCode, viewInput } from "./view-form";

describe("save-view form", () => {
  it.each([
    ["", "ERR_NAME_REQUIRED"],
    ["   ", "ERR_NAME_REQUIRED"],
    ["x".repeat(101), "ERR_NAME_TOO_LONG"],
    [` ${"x".repeat(100)} `, null],
    ["Late jobs", null],
  ])("the name %j gives %s", (name, code) => {
    expect(nameErrorCode(name)).toBe(code);
  });

  it("a new view captures the page shown and sends the trimmed name", () => {
    const display = createDisplayOptionsStore("test-display");
    display.save("invoices", { sortConfig: { field: "issuedAt", order: "desc" } });
    const draft = draftForPage("/invoices", new URLSearchParams("status=PAID"), display);
    expect(draft).toEqual({
      name: "",
      route: "/invoices",
      params: { sort: "issuedAt", order: "desc", status: "PAID" },
      pinned: false,
      isShared: false,
    });
    expect(viewInput({ ...draft, name: "  Paid  ", pinned: true })).toEqual({
      name: "Paid",
      route: "/invoices",
      params: { sort: "issuedAt", order: "desc", status: "PAID" },
      pinned: true,
      isShared: false,
    });
  });

  it("an existing view keeps its own page, not the one shown", () => {
    const view: SavedView = {
      id: 3,
      uuid: "v-3",
      name: "Shared board",
      route: "/",
      params: { groupBy: "status" },
      pinned: true,
      isShared: true,
      order: 0,
      userId: 1,
      accountId: 1,
      createdAt: "2025-01-01T00:00:00Z",
      updatedAt: "2025-01-01T00:00:00Z",
    };
    const draft = draftForView(view);
    expect(draft).toEqual({
      name: "Shared board",
      route: "/",
      params: { groupBy: "status" },
      pinned: true,
      isShared: true,
    });
    draft.params["extra"] = 1;
    expect(view.params).toEqual({ groupBy: "status" });
  });
});
