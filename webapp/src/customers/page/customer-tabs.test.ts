import { describe, expect, it, vi } from "vitest";
import { customerActions } from "./customer-tabs";

describe("customer page navigation", () => {
  it("has the five tabs then edit, the summary by initials, the current tab active", async () => {
    const select = vi.fn();
    const edit = vi.fn();
    const actions = customerActions({
      current: 5,
      initials: "GTF",
      translate: (key) => key,
      select,
      edit,
    });

    expect(actions.map(({ id, active }) => [id, active ?? false])).toEqual([
      ["summary", false],
      ["equipment", false],
      ["worksheets", false],
      ["invoices", false],
      ["contracts", true],
      ["edit", false],
    ]);
    expect(actions[0]?.initials).toBe("GTF");
    expect(actions[0]).not.toHaveProperty("icon");
    expect(actions.slice(1).every((action) => action.icon !== undefined)).toBe(true);

    await actions[1]?.onClick?.();
    await actions[5]?.onClick?.();
    expect(select).toHaveBeenCalledWith(2);
    expect(edit).toHaveBeenCalledOnce();
  });
});
