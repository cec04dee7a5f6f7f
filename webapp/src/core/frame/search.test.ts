import { get } from "svelte/store";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createGlobalSearch, searchSections, type SearchAnswer } from "./search";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const answer: SearchAnswer = {
  clients: [{ uuid: "c1", fullname: "Jean Dupont" }],
  workorders: [],
  invoices: [
    { uuid: "i1", invoiceId: 1001 },
    { uuid: "i2", invoiceId: 1002 },
  ],
};

describe("global search", () => {
  it("asks once, 300 ms after the last keystroke, with the whole text", async () => {
    const search = vi.fn(async () => answer);
    const bar = createGlobalSearch(search);

    for (const text of ["J", "Je", "Jea", "Jean"]) {
      bar.type(text);
      await vi.advanceTimersByTimeAsync(299);
    }
    expect(search).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);

    expect(search).toHaveBeenCalledExactlyOnceWith("Jean");
    expect(get(bar).sections?.map((section) => section.titleKey)).toEqual([
      "customer.title",
      "invoice.title",
    ]);
  });

  it("shows a spinner while asking and nothing after a failure", async () => {
    let fail!: (error: Error) => void;
    const bar = createGlobalSearch(() => new Promise((_, reject) => (fail = reject)));
    bar.type("x");
    await vi.advanceTimersByTimeAsync(300);
    expect(get(bar)).toEqual({ searching: true, sections: null });

    fail(new Error("404"));
    await vi.advanceTimersByTimeAsync(0);
    expect(get(bar)).toEqual({ searching: false, sections: null });
  });

  it("links each row to its page", () => {
    expect(searchSections(answer)).toEqual([
      { titleKey: "customer.title", rows: [{ href: "#/customers/c1", label: "Jean Dupont" }] },
      {
        titleKey: "invoice.title",
        rows: [
          { href: "#/invoices/i1", label: "1001" },
          { href: "#/invoices/i2", label: "1002" },
        ],
      },
    ]);
  });
});
