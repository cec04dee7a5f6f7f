import { describe, expect, it } from "vitest";
import { flattenStatusGroups, statusGroupLabelKey } from "./status-groups";

describe("status groups", () => {
  it("flattens an answer keyed by group in the fixed group order, whatever the key order", () => {
    const answer = { DONE: ["done"], TODO: ["new", "waiting"], IN_PROGRESS: ["working"] };
    expect(flattenStatusGroups(answer)).toEqual(["new", "waiting", "working", "done"]);
    expect(flattenStatusGroups({ DONE: ["done"] })).toEqual(["done"]);
  });

  it("names the label keys of both status lists", () => {
    expect(statusGroupLabelKey("worksheet", "IN_PROGRESS")).toBe("workStatus.type.IN_PROGRESS");
    expect(statusGroupLabelKey("entry", "DONE")).toBe("entryStatus.type.DONE");
  });
});
