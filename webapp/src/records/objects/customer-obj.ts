/**
 * `CustomerObj`: a customer being viewed or edited, with its main address. The
 * mobile is formatted as it is typed and sent as it stands.
 */
import { api } from "../../core/api/request";
import { validateWithCodes } from "../../core/errors/validation-codes";
import { phone } from "../formatters";
import { emptyAddress, type Address } from "../schemas/address";
import { customerCreateSchema, customerUpdateSchema, type Customer } from "../schemas/customer";
import { TrackedRecord } from "../tracked-record";
import { AddressObj } from "./address-obj";
import { requireUuid } from "./require-uuid";

const UUID_REQUIRED = "Customer UUID is required";

type CustomerFields = Omit<Customer, "address">;

export interface CustomerObj extends CustomerFields {
  get address(): AddressObj;
  set address(address: AddressObj | Address);
}

export class CustomerObj extends TrackedRecord<Customer> {
  constructor(customer: Customer = CustomerObj.emptyCustomer()) {
    super({ ...customer, address: customer.address ?? emptyAddress() });
    this.formatField("mobile", phone);
    this.relate<Address>("address", (address) => new AddressObj(address));
  }

  /** A new customer: no e-mail yet, everything else empty, an empty billing address. */
  static emptyCustomer(): Customer {
    return { fullname: "", email: null, mobile: "", taxId: "", address: emptyAddress() };
  }

  private static path(uuid: string | undefined | null): string {
    return `/customers/${encodeURIComponent(requireUuid(uuid, UUID_REQUIRED))}`;
  }

  /** The customer with its addresses, both read at once. */
  static async read(uuid: string): Promise<CustomerObj> {
    const path = CustomerObj.path(uuid);
    const [customer, addresses] = await Promise.all([
      api.get<Customer>(path),
      api.get<Address[]>(`${path}/addresses`),
    ]);
    const list = Array.isArray(addresses.data) ? addresses.data : [];
    return new CustomerObj({
      ...customer.data,
      address: customer.data.address ?? list[0] ?? emptyAddress(),
      addresses: list,
    });
  }

  /** POST "/customers"; the new uuid is kept and the state becomes the saved one. */
  async create(): Promise<Customer> {
    const record = this.toJSON();
    const body = validateWithCodes(customerCreateSchema, {
      ...record,
      email: record.email ?? null,
    });
    const { data } = await api.post<Customer>("/customers", body);
    if (data.uuid) this.uuid = data.uuid;
    this.updateInitialState();
    return data;
  }

  /** PUT "/customers/{uuid}" with the address and its `id`. */
  async update(): Promise<Customer> {
    const path = CustomerObj.path(this.uuid);
    const record = this.toJSON();
    const body = validateWithCodes(customerUpdateSchema, {
      ...record,
      email: record.email ?? null,
    });
    const { data } = await api.put<Customer>(path, body);
    this.updateInitialState();
    return data;
  }

  async delete(): Promise<void> {
    await api.delete(CustomerObj.path(this.uuid));
  }
}
